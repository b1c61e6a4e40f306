#include "toolkit/NavigationStackPopover.h"

#include <QScreen>
#include <QVBoxLayout>

#include "toolkit/NavigationStack.h"

namespace halvorn {
namespace {
constexpr int kBorder = 2;
constexpr QSize kDefaultContent{320, 480};
}  // namespace

PopoverFrame::PopoverFrame(ViewController* content, QWidget* anchor)
    : QFrame(anchor, Qt::Popup), content_(content), anchor_(anchor) {
  setAttribute(Qt::WA_DeleteOnClose);
  setFrameShape(QFrame::Box);
  setStyleSheet("halvorn--PopoverFrame { background: black; border: 2px solid rgb(90,90,90); }");
  auto* layout = new QVBoxLayout(this);
  // The frame's border already keeps the content off the edge (kBorder each side); margins on
  // top of it would take rows from content that fits exactly, which then scrolls.
  layout->setContentsMargins(0, 0, 0, 0);
  // The content's own size wish rules, also below the minimum of its scroll views.
  layout->setSizeConstraint(QLayout::SetNoConstraint);
  layout->addWidget(content);
  connect(content, &ViewController::preferredContentSizeChanged, this, &PopoverFrame::fit);
  fit();
}

PopoverFrame* PopoverFrame::present(ViewController* content, QWidget* anchor) {
  auto* frame = new PopoverFrame(content, anchor);
  content->viewWillAppear(true);
  frame->show();
  content->viewDidAppear(true);
  return frame;
}

QSize PopoverFrame::fittedSize(QSize preferred, QSize bounds) {
  if (preferred.isEmpty()) preferred = kDefaultContent;
  preferred += QSize(2 * kBorder, 2 * kBorder);
  return preferred.boundedTo(bounds);
}

void PopoverFrame::fit() {
  ViewController* content = content_.data();
  if (content == nullptr) return;
  QWidget* anchor = anchor_.data();
  QRect area;
  if (anchor != nullptr) {
    const QWidget* window = anchor->window();
    area = QRect(window->mapToGlobal(QPoint(0, 0)), window->size());
  } else if (screen() != nullptr) {
    area = screen()->availableGeometry();
  } else {
    area = QRect(0, 0, 1024, 768);
  }
  resize(fittedSize(content->preferredContentSize(), area.size()));
  // Below the anchor when there is room, else as low as the area allows.
  QPoint at = area.topLeft();
  if (anchor != nullptr) at = anchor->mapToGlobal(QPoint(0, anchor->height()));
  at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - width())));
  at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - height())));
  move(at);
}

}  // namespace halvorn
