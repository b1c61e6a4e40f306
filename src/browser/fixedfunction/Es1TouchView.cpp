/*
 * Turns requests for frames into paced drawing. setNeedsDisplay marks the view dirty and arms the
 * single-shot next_, whose timeout leads to drawView; that renders through surface_ into frame_,
 * which paintEvent puts on the screen. ticker_ only repeats the request for views that move on
 * their own. A request that cannot be served leaves dirty_ set, and starting or painting the view
 * takes it up again.
 */
#include "browser/fixedfunction/Es1TouchView.h"

#include <QPainter>
#include <QWindow>

#include "graphics/es1/Es1Surface.h"

namespace halvorn {

Es1TouchView::Es1TouchView(const QRect& frame, std::unique_ptr<graphics::es1::Es1Context> context,
                           const char* owner, QWidget* parent)
    : TouchView(frame, parent),
      surface_(context ? std::make_unique<graphics::es1::Es1Surface>(std::move(context), owner)
                       : nullptr) {
  // Tells Qt not to clear the background first, so paintEvent has to cover the whole rectangle,
  // with black when there is no frame.
  setAttribute(Qt::WA_OpaquePaintEvent);
  next_.setSingleShot(true);
  next_.setTimerType(Qt::PreciseTimer);
  connect(&next_, &QTimer::timeout, this, &Es1TouchView::drawScheduledFrame);
  ticker_.setTimerType(Qt::PreciseTimer);
  connect(&ticker_, &QTimer::timeout, this, &Es1TouchView::setNeedsDisplay);
}

Es1TouchView::~Es1TouchView() = default;

bool Es1TouchView::hasContext() const { return surface_ != nullptr; }

bool Es1TouchView::withContext(const std::function<void()>& work) const {
  return surface_ && surface_->withContext(work);
}

float Es1TouchView::contentScaleFactor() const { return static_cast<float>(devicePixelRatioF()); }

bool Es1TouchView::canBeSeen() const {
  if (!isVisible() || width() <= 0 || height() <= 0) return false;
  const QWidget* top = window();
  if (top->isMinimized()) return false;
  if (const QWindow* handle = top->windowHandle(); handle != nullptr && !handle->isExposed()) {
    return false;
  }
  return !visibleRegion().isEmpty();
}

void Es1TouchView::startAnimation() {
  // Without a surface live_ stays false, so no timer ever runs for such a view.
  if (live_ || !surface_) return;
  live_ = true;
  animationChanged();
  scheduleFrame();
}

void Es1TouchView::stopAnimation() {
  live_ = false;
  next_.stop();
  ticker_.stop();
}

void Es1TouchView::animationChanged() {
  const int interval = live_ ? frameInterval() : 0;
  if (interval <= 0) {
    // A ticker already running at the right interval is left alone: this is called after every
    // frame, and a restart would push the next tick back each time.
    ticker_.stop();
  } else if (!ticker_.isActive() || ticker_.interval() != interval) {
    ticker_.start(interval);
  }
}

void Es1TouchView::setNeedsDisplay() {
  dirty_ = true;
  scheduleFrame();
}

void Es1TouchView::scheduleFrame() {
  if (!dirty_ || !live_ || next_.isActive() || !canBeSeen()) return;
  // At most one frame a refresh, however often changes arrive.
  const qint64 since = sinceLastFrame_.isValid() ? sinceLastFrame_.elapsed() : kRefreshMilliseconds;
  // With 5 ms gone since the last frame it waits 11, with 40 gone it fires at once, as it does for
  // the very first frame.
  next_.start(static_cast<int>(std::max<qint64>(0, kRefreshMilliseconds - since)));
}

void Es1TouchView::drawScheduledFrame() {
  // Checked again because the view may have been stopped or covered while the timer ran.
  if (dirty_ && live_ && canBeSeen()) drawView();
}

void Es1TouchView::drawView() {
  if (!surface_) return;
  // Cleared before drawing, so a change reported from within drawFrame still brings another frame.
  dirty_ = false;
  sinceLastFrame_.start();
  const QSize pixels = (QSizeF(size()) * devicePixelRatioF()).toSize();
  bool drew = false;
  QImage image = surface_->render(pixels, [&] { drew = drawFrame(pixels); });
  ++framesDrawn_;
  frame_ = drew ? std::move(image) : QImage();
  frame_.setDevicePixelRatio(devicePixelRatioF());
  update();
  animationChanged();
}

// Leaves frame_, dirty_ and the frame count alone, so a snapshot does not disturb the frames on
// screen.
QImage Es1TouchView::snapUIImageWithScale(float scale) {
  if (!surface_) return TouchView::snapUIImageWithScale(scale);
  const QSize pixels = (QSizeF(size()) * scale).toSize();
  bool drew = false;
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
  // Uncovered or scrolled into sight again: what changed meanwhile is drawn now.
  scheduleFrame();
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

void Es1TouchView::resizeEvent(QResizeEvent* event) {
  TouchView::resizeEvent(event);
  setNeedsDisplay();
}

}  // namespace halvorn
