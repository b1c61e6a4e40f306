/*
 * Supplies empty gesture hooks and a hint label without a parent, and draws the view into an image
 * by resizing it for a moment.
 */
#include "browser/TouchView.h"

#include <QLabel>

namespace halvorn {

TouchView::TouchView(const QRect& frame, QWidget* parent)
    : QWidget(parent), notEnoughDataLabel_(new QLabel) {
  setGeometry(frame);
  notEnoughDataLabel_->setGeometry(frame);
  notEnoughDataLabel_->setAlignment(Qt::AlignCenter);
  notEnoughDataLabel_->setWordWrap(true);
  notEnoughDataLabel_->setStyleSheet(QStringLiteral("color: grey; background: transparent;"));
  notEnoughDataLabel_->setText(QStringLiteral("Insufficient data\nfor this visualization."));
}

TouchView::~TouchView() {
  // Owned whether or not a subclass put it over itself.
  if (notEnoughDataLabel_->parent() == nullptr) delete notEnoughDataLabel_;
}

void TouchView::pushDetailTo(Navigation&) {}
void TouchView::setupViewPort(float) {}
void TouchView::shiftXY(float, float) {}

QImage TouchView::snapUIImageWithScale(float scale) {
  const QRect former = geometry();
  const QSize size(qRound(former.width() * scale), qRound(former.height() * scale));
  resize(size);
  // The contents must be laid out for the new size before they are rendered: a 400 x 300 view at
  // scale 2 gives an 800 x 600 image.
  setupLayout();
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(1.0);
  // A new QImage starts with undefined pixels.
  image.fill(Qt::transparent);
  render(&image);
  setGeometry(former);
  setupLayout();
  return image;
}

}  // namespace halvorn
