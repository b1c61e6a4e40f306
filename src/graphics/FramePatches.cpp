/*
 * Copies rectangles of the current framebuffer into images and later paints them back. read
 * converts logical areas to device pixels and stores each image with its logical area; paint
 * intersects a request with those areas and maps the overlap back to image pixels.
 */
#include "graphics/FramePatches.h"

#include <QPainter>
#include <cmath>

#include "graphics/GLFunctions.h"

namespace halvorn::graphics {

FramePatches FramePatches::read(const std::vector<QRect>& areas, QSize viewSize, qreal ratio) {
  FramePatches patches;
  const QRect view(QPoint(0, 0), viewSize);
  const int framebufferHeight = static_cast<int>(std::lround(viewSize.height() * ratio));
  for (const QRect& wanted : areas) {
    // Clipping comes before scaling, so the stored area and its pixels describe the same visible
    // part.
    const QRect area = wanted.intersected(view);
    if (area.isEmpty()) continue;
    const QRect device(static_cast<int>(std::lround(area.x() * ratio)),
                       static_cast<int>(std::lround(area.y() * ratio)),
                       static_cast<int>(std::lround(area.width() * ratio)),
                       static_cast<int>(std::lround(area.height() * ratio)));
    // The window shows the frame opaque, whatever its alpha: so do the patches.
    QImage pixels(device.size(), QImage::Format_RGBX8888);
    // GL rows count from the bottom.
    gl().glReadPixels(device.x(), framebufferHeight - device.y() - device.height(), device.width(),
                      device.height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.bits());
    // The first row read is the lowest, so the image is flipped to put the top row first. As an
    // example of the row passed above, a view 100 high at ratio 2 with an area at y 10, height 20,
    // starts reading at 200 - 20 - 40 = 140.
    pixels = std::move(pixels).mirrored();
    pixels.setDevicePixelRatio(ratio);
    patches.patches_.push_back({area, std::move(pixels)});
  }
  return patches;
}

std::vector<QRect> FramePatches::areas() const {
  std::vector<QRect> result;
  result.reserve(patches_.size());
  for (const Patch& patch : patches_) result.push_back(patch.area);
  return result;
}

void FramePatches::paint(QPainter& painter, const QRect& area) const {
  for (const Patch& patch : patches_) {
    const QRect part = patch.area.intersected(area);
    if (part.isEmpty()) continue;
    const qreal ratio = patch.pixels.devicePixelRatio();
    // The overlap is moved into the patch's own coordinates. The source rectangle of drawImage
    // counts image pixels, hence the scaling by ratio below, while the target stays logical.
    const QRect source = part.translated(-patch.area.topLeft());
    painter.drawImage(part, patch.pixels,
                      QRectF(QPointF(source.topLeft()) * ratio, QSizeF(source.size()) * ratio));
  }
}

}  // namespace halvorn::graphics
