#pragma once

#include <QImage>
#include <QPointF>
#include <QWidget>

namespace halvorn {

// A picture that can be zoomed (the wheel) between a minimum and a maximum scale and panned (a
// drag) when larger than the view; while smaller it stays centred.
class ZoomingImageView : public QWidget {
  Q_OBJECT

 public:
  explicit ZoomingImageView(QWidget* parent = nullptr);

  void setImage(const QImage& image);
  const QImage& image() const { return image_; }

  // The scale that fits the whole picture into the view; 1 without picture or size.
  double fittingZoom() const;
  // The limits; the minimum never exceeds the maximum.
  void setZoomLimits(double minimum, double maximum);
  double minimumZoomScale() const { return minimum_; }
  double maximumZoomScale() const { return maximum_; }
  // Kept inside the limits.
  void setZoomScale(double zoom);
  double zoomScale() const { return zoom_; }

  // The picture's rectangle in view coordinates at the current zoom and scroll.
  QRectF pictureRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void clampScroll();

  QImage image_;
  double minimum_ = 1;
  double maximum_ = 1;
  double zoom_ = 1;
  QPointF scroll_;
  QPointF lastDrag_;
};

}  // namespace halvorn
