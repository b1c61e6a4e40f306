/*
 * Paints an image scaled by zoom_ and shifted by scroll_, both changed by wheel and drag. Every
 * change of zoom, drag or view size passes through clampScroll, so the picture cannot be pushed
 * past its edges.
 */
#include "browser/pictures/ZoomingImageView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace halvorn {
namespace {
// One wheel notch (120 units) zooms by about 20 %.
constexpr double kWheelZoomPerUnit = 1.0015;
}  // namespace

ZoomingImageView::ZoomingImageView(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
}

void ZoomingImageView::setImage(const QImage& image) {
  image_ = image;
  // Only the scroll starts anew; zoom and limits stay until the caller sets them.
  scroll_ = {};
  update();
}

double ZoomingImageView::fittingZoom() const {
  if (image_.isNull() || width() <= 0 || height() <= 0) return 1;
  // The tighter direction decides: 2000 x 1000 in a 500 x 500 view gives max(4, 2) = 4, so a zoom
  // of 0.25.
  const double f = std::max(static_cast<double>(image_.width()) / width(),
                            static_cast<double>(image_.height()) / height());
  return f > 0 ? 1 / f : 1;
}

void ZoomingImageView::setZoomLimits(double minimum, double maximum) {
  maximum_ = maximum;
  // A picture much smaller than the view would ask for a minimum beyond the maximum.
  minimum_ = std::min(minimum, maximum);
  // Applies the current zoom again to bring it inside the new limits.
  setZoomScale(zoom_);
}

void ZoomingImageView::setZoomScale(double zoom) {
  // std::clamp requires minimum_ <= maximum_, which setZoomLimits ensures.
  zoom_ = std::clamp(zoom, minimum_, maximum_);
  clampScroll();
  update();
}

QRectF ZoomingImageView::pictureRect() const {
  const double cw = image_.width() * zoom_;
  const double ch = image_.height() * zoom_;
  // Narrower or lower than the view: centred in that direction.
  const double dx = cw < width() ? (width() - cw) / 2 : 0;
  const double dy = ch < height() ? (height() - ch) / 2 : 0;
  return {dx - scroll_.x(), dy - scroll_.y(), cw, ch};
}

void ZoomingImageView::clampScroll() {
  const double cw = image_.width() * zoom_;
  const double ch = image_.height() * zoom_;
  // A picture 800 wide in a view of 500 scrolls from 0 to 300; a narrower one is held at 0,
  // leaving the centring in pictureRect undisturbed.
  scroll_.setX(std::clamp(scroll_.x(), 0.0, std::max(0.0, cw - width())));
  scroll_.setY(std::clamp(scroll_.y(), 0.0, std::max(0.0, ch - height())));
}

void ZoomingImageView::paintEvent(QPaintEvent*) {
  if (image_.isNull()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(pictureRect(), image_);
}

void ZoomingImageView::wheelEvent(QWheelEvent* event) {
  setZoomScale(zoom_ * std::pow(kWheelZoomPerUnit, event->angleDelta().y()));
  event->accept();
}

void ZoomingImageView::mousePressEvent(QMouseEvent* event) { lastDrag_ = event->position(); }

void ZoomingImageView::mouseMoveEvent(QMouseEvent* event) {
  // Subtracted because the picture follows the pointer: dragging right uncovers what lies to the
  // left.
  scroll_ -= event->position() - lastDrag_;
  lastDrag_ = event->position();
  clampScroll();
  update();
}

void ZoomingImageView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  clampScroll();
}

}  // namespace halvorn
