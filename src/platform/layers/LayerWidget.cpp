#include "platform/layers/LayerWidget.h"

#include <QPainter>

#include "platform/layers/LayerPainter.h"

namespace halvorn::layers {

namespace {
constexpr int kFrameIntervalMs = 16;
}

LayerWidget::LayerWidget(QWidget* parent)
    : QWidget(parent),
      ownClock_(std::make_unique<SteadyAnimationClock>()),
      clock_(ownClock_.get()),
      root_(std::make_unique<Layer>()) {
  root_->setClock(clock_);
  // paintEvent fills the whole widget, so Qt need not clear it first.
  setAttribute(Qt::WA_OpaquePaintEvent, true);
  frames_.setInterval(kFrameIntervalMs);
  connect(&frames_, &QTimer::timeout, this, &LayerWidget::nextFrame);
  placeRoot(size());
}

LayerWidget::~LayerWidget() = default;

void LayerWidget::setAnimationClock(AnimationClock* clock) {
  // Animations already added keep start times measured on the former clock.
  clock_ = clock != nullptr ? clock : ownClock_.get();
  root_->setClock(clock_);
}

QImage LayerWidget::renderImage(QSize size) {
  const QSize target = size.isEmpty() ? this->size() : size;
  const QRectF before = root_->bounds();
  // The root takes the target size for the drawing and gets its old one back below; if the two
  // differ, both steps ask for a layout.
  placeRoot(target);
  QImage image = LayerPainter::render(*root_, target, clock_->now(), Qt::black);
  placeRoot(before.size().toSize());
  return image;
}

void LayerWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  LayerPainter::fill(painter, rect(), Qt::black);
  LayerPainter::paint(*root_, painter, clock_->now());
}

void LayerWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeRoot(size());
}

void LayerWidget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  frames_.start();
}

void LayerWidget::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  frames_.stop();
}

void LayerWidget::placeRoot(QSize size) {
  root_->setBounds(QRectF(QPointF(0, 0), QSizeF(size)));
  // With anchor and position at zero the root's top left corner falls on the widget's; the default
  // centred anchor would shift it by half its size.
  root_->setAnchorPoint(QPointF(0, 0));
  root_->setPosition(QPointF(0, 0));
}

void LayerWidget::nextFrame() {
  // An animation that has just ended still counts until the next painting removes it, so its final
  // state gets drawn.
  if (root_->hasAnimations(true)) {
    update();
  }
}

}  // namespace halvorn::layers
