/*
 * Draws the keyboard focus frame with a painter or describes it as a style-sheet border, both from
 * the same colour and width so that they match.
 */
#include "shell/FocusFrame.h"

#include <QPainter>

namespace halvorn {

QColor focusFrameColor() { return {120, 180, 255}; }

void paintFocusFrame(QPainter& painter, const QRect& rect) {
  painter.save();
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(focusFrameColor(), kFocusFrameWidth));
  // The pen is centred on the outline, so half its width, 1 pixel, keeps the frame inside the
  // rectangle.
  const int inset = kFocusFrameWidth / 2;
  painter.drawRect(rect.adjusted(inset, inset, -inset, -inset));
  painter.restore();
}

QString focusFrameStyle() {
  return QStringLiteral("border: %1px solid %2;")
      .arg(kFocusFrameWidth)
      .arg(focusFrameColor().name());
}

}  // namespace halvorn
