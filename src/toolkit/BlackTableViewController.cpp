/*
 * Fills a screen with one TableView that uses the screen itself as data source, and gives it dark
 * colours and gradient section headers. The table calls back through the virtual data-source
 * methods; a section's title decides both whether its header has a height and what is painted
 * there.
 */
#include "toolkit/BlackTableViewController.h"

#include <QAbstractButton>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace halvorn {

// The table receives this object before the subclass part exists, so nothing here may make it
// load: cellForRowAtIndexPath has no body yet.
TableViewController::TableViewController(QWidget* parent)
    : ViewController(parent), table_(new TableView(*this, this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(table_);
}

// The table asks its data source (this object) while it goes; it must go first.
TableViewController::~TableViewController() { delete table_; }

BlackTableViewController::BlackTableViewController(QWidget* parent) : TableViewController(parent) {
  tableView()->setBackgroundColor(kDarkGray);
  tableView()->setSeparatorColor(kDarkGray);
}

int BlackTableViewController::heightForHeaderInSection(int section) const {
  return titleForHeaderInSection(section).isEmpty() ? 0 : kHeaderHeight;
}

void BlackTableViewController::paintHeaderInSection(QPainter& painter, const QRect& rect,
                                                    int section) const {
  paintGradientHeader(painter, rect, titleForHeaderInSection(section));
}

void BlackTableViewController::paintGradientHeader(QPainter& painter, const QRect& rect,
                                                   const QString& title) {
  // QRect::bottom is the last row inside, so the extra 1 ends the gradient at the true edge: 0 to
  // 24 for a 24-pixel band at the top.
  QLinearGradient gradient(rect.center().x(), rect.top(), rect.center().x(), rect.bottom() + 1);
  gradient.setColorAt(0, kHeaderTop);
  gradient.setColorAt(1, kHeaderBottom);
  painter.fillRect(rect, gradient);
  QFont font = painter.font();
  font.setBold(true);
  font.setPixelSize(kHeaderTitleSize);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(QRect(rect.left() + 10, rect.top(), 300, kHeaderHeight),
                   Qt::AlignVCenter | Qt::AlignLeft, title);
}

// The row is worked out from the button's position at the time of the click, so a button in a
// reused cell reports the row it is in now.
void BlackTableViewController::accessoryButtonTapped(QWidget* sender) {
  if (sender == nullptr) return;
  const QPoint point = tableView()->contentPointFrom(sender, sender->rect().center());
  if (const auto path = tableView()->indexPathForRowAtPoint(point)) didSelectRowAtIndexPath(*path);
}

// Attach a button once; a second call would select the row twice per click.
void BlackTableViewController::attachAccessoryButton(QAbstractButton* button) {
  connect(button, &QAbstractButton::clicked, this,
          [this, button] { accessoryButtonTapped(button); });
}

}  // namespace halvorn
