/*
 * Draws a turning wheel whose motion comes from a timer: each tick moves step_ on and asks for a
 * repaint, and paintEvent derives the brightness of the spokes from step_.
 */
#include "browser/pictures/ActivityIndicator.h"

#include <QPainter>
#include <algorithm>

namespace halvorn {
namespace {
constexpr int kSpokes = 12;
constexpr int kStepMilliseconds = 80;
}  // namespace

ActivityIndicator::ActivityIndicator(const QColor& color, QWidget* parent)
    : QWidget(parent), color_(color) {
  // Clicks pass through the wheel to the widget beneath it.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  timer_.setInterval(kStepMilliseconds);
  connect(&timer_, &QTimer::timeout, this, [this] {
    step_ = (step_ + 1) % kSpokes;
    update();
  });
  hide();
}

void ActivityIndicator::startAnimating() {
  show();
  raise();
  if (!timer_.isActive()) timer_.start();
}

void ActivityIndicator::stopAnimating() {
  timer_.stop();
  hide();
}

void ActivityIndicator::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double side = std::min(width(), height());
  painter.translate(width() / 2.0, height() / 2.0);
  QPen pen(color_);
  pen.setWidthF(std::max(2.0, side / 10));
  pen.setCapStyle(Qt::RoundCap);
  for (int i = 0; i < kSpokes; ++i) {
    QColor spoke = color_;
    // The newest spoke brightest, the others fading behind it.
    spoke.setAlphaF(0.25 + 0.75 * ((i - step_ + kSpokes) % kSpokes) / (kSpokes - 1.0));
    pen.setColor(spoke);
    painter.setPen(pen);
    painter.drawLine(QPointF(0, -side * 0.22), QPointF(0, -side * 0.45));
    painter.rotate(360.0 / kSpokes);
  }
}

}  // namespace halvorn
