/*
 * Paints a centred glow that reaches black at 0.7 of the longer side: 700 pixels for 1000 by 600.
 */
#include "shell/MenuBackdrop.h"

#include <QPainter>
#include <QRadialGradient>

namespace halvorn {

void MenuBackdrop::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QRadialGradient glow(rect().center(), std::max(width(), height()) * 0.7);
  glow.setColorAt(0.0, QColor(28, 30, 48));
  glow.setColorAt(1.0, Qt::black);
  painter.fillRect(rect(), glow);
}

}  // namespace halvorn
