#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QImage;

namespace halvorn::layers {

// Lays a picture over a target at twice its size, smoothly (bilinear between pixel centres, as a
// smooth scaled drawing does), in one pass over the target's pixels: a half-resolution picture
// comes back to the screen's resolution at a fraction of what a general scaled drawing costs.
class DoubledPictureBlend {
 public:
  // The target formats it draws on: premultiplied ARGB32 and RGB32.
  static bool drawsOn(const QImage& target);
  // The top left `size` pixels of `picture` (premultiplied ARGB32), doubled, composed over
  // `target` with their top left corner at `origin`; only the target's pixels within `clip` change.
  static void over(QImage& target, QPoint origin, const QImage& picture, QSize size,
                   const QRect& clip);
};

}  // namespace halvorn::layers
