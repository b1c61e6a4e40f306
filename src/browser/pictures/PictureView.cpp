/*
 * Paints in layers: a black rounded shape, the picture clipped to it, then the border. The setters
 * only store a value and ask for a repaint; all scaling is worked out anew at each paint.
 */
#include "browser/pictures/PictureView.h"

#include <QPainter>
#include <QPainterPath>

namespace halvorn {

PictureView::PictureView(QWidget* parent, double cornerRadius, Placement placement)
    : QWidget(parent), cornerRadius_(cornerRadius), placement_(placement) {}

void PictureView::setImage(const QImage& image) {
  image_ = image;
  update();
}

void PictureView::setBorderWidth(int width) {
  borderWidth_ = width;
  update();
}

void PictureView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  QPainterPath shape;
  // The half-pixel inset puts the outline on pixel centres, so a border one pixel wide is drawn
  // sharp and inside the widget.
  shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius_, cornerRadius_);
  painter.fillPath(shape, Qt::black);
  if (!image_.isNull()) {
    painter.save();
    painter.setClipPath(shape);
    QSizeF size = image_.deviceIndependentSize();
    if (placement_ == Placement::Fill) {
      // A 200 by 100 picture in a 100 by 100 view keeps its size and starts at x = -50, so 50
      // pixels are cut at each side.
      size.scale(QSizeF(this->size()), Qt::KeepAspectRatioByExpanding);
    } else if (size.width() > width() || size.height() > height()) {
      size.scale(QSizeF(this->size()), Qt::KeepAspectRatio);
    }
    const QRectF target((width() - size.width()) / 2, (height() - size.height()) / 2, size.width(),
                        size.height());
    painter.drawImage(target, image_);
    painter.restore();
  }
  // Drawn after the restore, since the clip would cut away the outer half of the line.
  if (borderWidth_ > 0) {
    painter.setPen(QPen(kBorderColor, borderWidth_));
    painter.drawPath(shape);
  }
}

}  // namespace halvorn
