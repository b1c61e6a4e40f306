/*
 * Paints two small buttons by hand: a checkable switch and a disclosure button. Both leave clicks,
 * keys and state to QAbstractButton and only read that state in paintEvent(), deriving every
 * measure from the current widget size.
 */
#include "toolkit/OptionToggleSwitch.h"

#include <QPainter>
#include <QPainterPath>

#include "toolkit/FocusFrame.h"

namespace halvorn {

ToggleSwitch::ToggleSwitch(QWidget* parent) : QAbstractButton(parent) {
  setCheckable(true);
  setCursor(Qt::PointingHandCursor);
  // Tab reaches it and Space flips it; a click leaves no focus frame behind.
  setFocusPolicy(Qt::TabFocus);
  resize(sizeHint());
}

void ToggleSwitch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The inset of one pixel keeps the outline inside the widget. At 64 by 28 the track is 62 by 26,
  // so its ends have a radius of 13.
  const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
  const qreal radius = track.height() / 2;
  painter.setPen(QPen(QColor(120, 120, 120), 1));
  painter.setBrush(isChecked() ? QColor(0, 122, 255) : QColor(70, 70, 70));
  if (!isEnabled()) painter.setOpacity(0.4);
  painter.drawRoundedRect(track, radius, radius);
  const qreal knob = track.height() - 4;
  // The knob keeps a gap of 2 to the track: at 64 by 28 it is 22 wide and stands at x 3 when off,
  // 39 when on.
  const qreal x = isChecked() ? track.right() - 2 - knob : track.left() + 2;
  painter.setPen(Qt::NoPen);
  painter.setBrush(isDown() ? QColor(210, 210, 210) : QColor(245, 245, 245));
  painter.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
  if (hasFocus()) paintFocusFrame(painter, rect());
}

DisclosureButton::DisclosureButton(const QPixmap& image, QWidget* parent)
    : QAbstractButton(parent), image_(image) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
}

void DisclosureButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Drawn before the opacity is lowered, so the focus frame keeps its full strength while the
  // button is pressed.
  if (hasFocus()) paintFocusFrame(painter, rect());
  if (isDown()) painter.setOpacity(0.5);
  if (!image_.isNull()) {
    const QPixmap scaled = image_.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter.drawPixmap((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled);
    return;
  }
  // At 33 by 33 the ring is 25 across with a margin of 4.
  const qreal side = std::min(width(), height()) - 8;
  const QRectF ring((width() - side) / 2, (height() - side) / 2, side, side);
  painter.setPen(QPen(Qt::white, 2));
  painter.drawEllipse(ring);
  QPainterPath chevron;
  const QPointF c = ring.center();
  chevron.moveTo(c.x() - side * 0.1, c.y() - side * 0.22);
  chevron.lineTo(c.x() + side * 0.14, c.y());
  chevron.lineTo(c.x() - side * 0.1, c.y() + side * 0.22);
  painter.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPath(chevron);
}

}  // namespace halvorn
