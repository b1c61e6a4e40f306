/*
 * Draws the keyboard focus mark in one colour and width, either through a painter, as style-sheet
 * text or as an overlay child. The overlay filters its owner's events to appear on keyboard focus,
 * vanish on focus loss and follow resizes.
 */
#include "toolkit/FocusFrame.h"

#include <QEvent>
#include <QFocusEvent>
#include <QPainter>
#include <QWidget>

namespace halvorn {
namespace {
// A see-through child over the whole widget that only draws the frame.
class KeyboardFocusFrame : public QWidget {
 public:
  explicit KeyboardFocusFrame(QWidget* owner) : QWidget(owner) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    // An explicit hide keeps Qt from showing this child along with its owner.
    hide();
    owner->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* owner = parentWidget();
    if (watched != owner) return false;
    switch (event->type()) {
      case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
            reason == Qt::ShortcutFocusReason) {
          setGeometry(owner->rect());
          // Siblings added since the last time would otherwise cover the frame.
          raise();
          show();
        }
        break;
      }
      case QEvent::FocusOut:
        hide();
        break;
      case QEvent::Resize:
        setGeometry(owner->rect());
        break;
      default:
        break;
    }
    // The filter only watches; the owner still handles each event.
    return false;
  }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    paintFocusFrame(painter, rect());
  }
};
}  // namespace

QColor focusFrameColor() { return {120, 180, 255}; }

void paintFocusFrame(QPainter& painter, const QRect& rect) {
  painter.save();
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(focusFrameColor(), kFocusFrameWidth));
  // A pen straddles its line, so a 2-pixel frame moves in by 1 to stay wholly inside the
  // rectangle.
  const int inset = kFocusFrameWidth / 2;
  painter.drawRect(rect.adjusted(inset, inset, -inset, -inset));
  painter.restore();
}

// The widget owns the frame as its child, so nothing needs to be kept or deleted. Call it once per
// widget.
void showKeyboardFocusFrame(QWidget* widget) {
  if (widget != nullptr) new KeyboardFocusFrame(widget);
}

QString focusFrameStyle() {
  return QStringLiteral("border: %1px solid %2;")
      .arg(kFocusFrameWidth)
      .arg(focusFrameColor().name());
}

}  // namespace halvorn
