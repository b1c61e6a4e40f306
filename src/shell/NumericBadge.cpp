/*
 * Paints a number on a red disc with a white rim and keeps the widget's visibility in step with
 * the value and the hide-at-zero setting, whichever of the two changes.
 */
#include "shell/NumericBadge.h"

#include <QPainter>

namespace halvorn {

NumericBadge::NumericBadge(QWidget* parent) : QWidget(parent) {
  // Clicks on the badge reach the widget beneath it.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void NumericBadge::setHidesWhenZero(bool hides) {
  hidesWhenZero_ = hides;
  updateVisibility();
}

void NumericBadge::setValue(int value) {
  value_ = value;
  updateVisibility();
  update();
}

void NumericBadge::updateVisibility() { setVisible(showsNumber()); }

void NumericBadge::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Half of the 2 pixel pen falls outside the outline, so the inset keeps the rim from being cut
  // off.
  const QRectF circle = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
  painter.setPen(QPen(Qt::white, 2));
  painter.setBrush(QColor(220, 20, 20));
  painter.drawEllipse(circle);
  QFont font = painter.font();
  font.setBold(true);
  // Half the height, but at least 8: a height of 30 gives 15, a height of 12 gives 8 rather than
  // 6.
  font.setPixelSize(std::max(8, height() / 2));
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(circle, Qt::AlignCenter, QString::number(value_));
}

}  // namespace halvorn
