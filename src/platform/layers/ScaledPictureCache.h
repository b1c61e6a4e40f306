#pragma once

#include <QImage>
#include <QSize>

namespace halvorn::layers {

// Pictures kept scaled to the sizes they are shown at. A layer that shows its picture upright at
// a steady size on whole pixels gets the same pixels from a copy scaled once and laid on unscaled
// as from a smooth scaled drawing every frame, at the cost of a plain blend.
class ScaledPictureCache {
 public:
  // `picture` smoothly scaled to `size`, as a smooth scaled drawing of it on whole pixels shows it.
  static const QImage& scaled(const QImage& picture, QSize size);
};

}  // namespace halvorn::layers
