/*
 * Runs a timer-driven loop in which a subclass's drawFrame renders off screen, the result is kept
 * as an image, and the paint event puts that image on the widget. drawView fills frame_ and asks
 * for a repaint; paintEvent only reads it, so repaints between ticks cost no drawing. A view built
 * without a context has no surface_, and the drawing methods check for that before using it.
 */
#include "browser/Es1TouchView.h"

#include <QPainter>

#include "graphics/es1/Es1Surface.h"

namespace halvorn {

Es1TouchView::Es1TouchView(const QRect& frame, std::unique_ptr<graphics::es1::Es1Context> context,
                           const char* owner, QWidget* parent)
    : TouchView(frame, parent),
      surface_(context ? std::make_unique<graphics::es1::Es1Surface>(std::move(context), owner)
                       : nullptr) {
  // Qt no longer clears the background, so paintEvent has to cover the whole rectangle on every
  // path.
  setAttribute(Qt::WA_OpaquePaintEvent);
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setInterval(kRefreshMilliseconds);
  connect(&timer_, &QTimer::timeout, this, &Es1TouchView::drawView);
}

Es1TouchView::~Es1TouchView() = default;

bool Es1TouchView::hasContext() const { return surface_ != nullptr; }

bool Es1TouchView::withContext(const std::function<void()>& work) const {
  return surface_ && surface_->withContext(work);
}

float Es1TouchView::contentScaleFactor() const { return static_cast<float>(devicePixelRatioF()); }

void Es1TouchView::setFrameInterval(int frames) {
  // Values below 1 count as 1: an argument of 2 gives 32 ms, while 0 gives 16 ms.
  timer_.setInterval(kRefreshMilliseconds * std::max(1, frames));
}

void Es1TouchView::startAnimation() {
  // Starting an active QTimer would restart its current interval, so a second call leaves it
  // alone.
  if (!timer_.isActive() && surface_) timer_.start();
}

void Es1TouchView::stopAnimation() { timer_.stop(); }

void Es1TouchView::drawView() {
  if (!surface_) return;
  // A view of 100 x 50 points at ratio 2 is drawn at 200 x 100 pixels.
  const QSize pixels = (QSizeF(size()) * devicePixelRatioF()).toSize();
  // Stays false if the callback never runs, so a failed render also ends in a null frame_ and a
  // black view.
  bool drew = false;
  QImage image = surface_->render(pixels, [&] { drew = drawFrame(pixels); });
  frame_ = drew ? std::move(image) : QImage();
  frame_.setDevicePixelRatio(devicePixelRatioF());
  update();
}

QImage Es1TouchView::snapUIImageWithScale(float scale) {
  if (!surface_) return TouchView::snapUIImageWithScale(scale);
  const QSize pixels = (QSizeF(size()) * scale).toSize();
  bool drew = false;
  // The result goes to the caller alone; frame_ and what is on screen stay as they were.
  QImage image = surface_->render(pixels, [&] { drew = drawFrame(pixels); });
  if (!drew) {
    image = QImage(pixels, QImage::Format_RGBX8888);
    image.fill(Qt::black);
  }
  return image;
}

void Es1TouchView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (frame_.isNull()) {
    painter.fillRect(rect(), Qt::black);
  } else {
    painter.drawImage(rect(), frame_);
  }
}

// Entering a shown window starts the frames, leaving it stops them.
void Es1TouchView::showEvent(QShowEvent* event) {
  TouchView::showEvent(event);
  startAnimation();
}

void Es1TouchView::hideEvent(QHideEvent* event) {
  TouchView::hideEvent(event);
  stopAnimation();
}

}  // namespace halvorn
