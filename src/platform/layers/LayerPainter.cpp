#include "platform/layers/LayerPainter.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include "platform/layers/DoubledPictureBlend.h"
#include "platform/layers/Layer.h"
#include "platform/layers/ScaledPictureCache.h"

namespace halvorn::layers {

namespace {

// Qt's raster engine hands a fill of more than about a hundred spans (one or a few per row) to
// its thread pool, and for a picture over the whole view the hand-off costs two to three times
// the fill itself in CPU (measured: one ray picture over 1280x800, 1.6 ms on the painting thread
// against 3 to 4.8 ms with the pool); bands this high stay on the painting thread.
constexpr int kBandRows = 16;

// The layer's own coordinates to those of `outer` (its superlayer's, as `outer` maps them): out of
// the bounds' origin, to the anchor, through the transform, to the position.
QTransform layerTransform(const Layer& layer, const QTransform& outer, double now) {
  const QRectF bounds = layer.bounds();
  const QPointF anchor = layer.anchorPoint();
  const QPointF position = layer.presentationPosition(now);
  return QTransform::fromTranslate(-anchor.x() * bounds.width() - bounds.x(),
                                   -anchor.y() * bounds.height() - bounds.y()) *
         layer.presentationTransform(now) * QTransform::fromTranslate(position.x(), position.y()) *
         outer;
}

bool isShown(const Layer& layer, double now) {
  return !layer.isHidden() && layer.presentationOpacity(now) > 0.0;
}

// What the layer and its sublayers cover on the device.
QRectF deviceBounds(const Layer& layer, const QTransform& outer, double now) {
  const QTransform toDevice = layerTransform(layer, outer, now);
  QRectF covered = toDevice.mapRect(layer.bounds());
  if (!layer.masksToBounds()) {
    for (const auto& sublayer : layer.sublayers()) {
      if (isShown(*sublayer, now)) {
        covered |= deviceBounds(*sublayer, toDevice, now);
      }
    }
  }
  return covered;
}

// The part of the device the painter may still draw on.
QRect visibleDeviceRect(const QPainter& painter) {
  const QPaintDevice* device = painter.device();
  QRect visible(0, 0, device->width(), device->height());
  if (painter.hasClipping()) {
    visible &= painter.transform().mapRect(painter.clipBoundingRect()).toAlignedRect();
  }
  return visible;
}

// Draws in horizontal bands of the device's rows within `area`.
template <typename Draw>
void inBands(QPainter& painter, const QRect& area, Draw draw) {
  const QTransform world = painter.worldTransform();
  for (int top = area.top(); top <= area.bottom(); top += kBandRows) {
    painter.save();
    painter.setWorldTransform(QTransform());
    painter.setClipRect(
        QRect(area.left(), top, area.width(), std::min(kBandRows, area.bottom() + 1 - top)),
        Qt::IntersectClip);
    painter.setWorldTransform(world);
    draw();
    painter.restore();
  }
}

// Draws what covers `target` (in the painter's coordinates), in bands when it is large.
template <typename Draw>
void drawOver(QPainter& painter, const QRectF& target, Draw draw) {
  const QRect area =
      painter.transform().mapRect(target).toAlignedRect() & visibleDeviceRect(painter);
  if (area.isEmpty()) {
    return;
  }
  if (area.height() <= kBandRows) {
    draw();
    return;
  }
  inBands(painter, area, draw);
}

void drawPicture(QPainter& painter, const QRectF& target, const QImage& picture,
                 const QRectF& source) {
  drawOver(painter, target, [&] { painter.drawImage(target, picture, source); });
}

// The offscreen scale whose pictures go straight onto a raster picture, doubled.
constexpr double kHalfScale = 0.5;

// The raster picture a painter draws on, where its coordinates reach it by whole pixels and it
// blends as usual: what may change of it, in its pixels, and the offset of the painter's
// coordinates in them.
struct RasterDevice {
  QImage* target = nullptr;
  QPoint offset;
  QRegion clip;
};

std::optional<RasterDevice> rasterDevice(QPainter& painter) {
  QPaintEngine* engine = painter.paintEngine();
  if (engine == nullptr || engine->type() != QPaintEngine::Raster ||
      painter.compositionMode() != QPainter::CompositionMode_SourceOver) {
    return std::nullopt;
  }
  QPaintDevice* device = engine->paintDevice();
  if (device == nullptr || device->devType() != QInternal::Image) {
    return std::nullopt;
  }
  auto& target = *static_cast<QImage*>(device);
  const QTransform toDevice = painter.deviceTransform();
  const QPoint offset(static_cast<int>(toDevice.dx()), static_cast<int>(toDevice.dy()));
  if (!DoubledPictureBlend::drawsOn(target) || !target.isDetached() ||
      toDevice.type() > QTransform::TxTranslate || offset.x() != toDevice.dx() ||
      offset.y() != toDevice.dy()) {
    return std::nullopt;
  }
  QRegion clip(target.rect());
  if (painter.hasClipping()) {
    clip &= painter.clipRegion().translated(offset);
  }
  // The parts of a window the widget may paint, in the window's pixels.
  if (const QRegion system = engine->systemClip(); !system.isEmpty()) {
    clip &= system;
  }
  return RasterDevice{&target, offset, clip};
}

// Lays a half-resolution picture straight onto the raster picture the painter draws on; false
// where it cannot.
bool blendDoubledOnDevice(QPainter& painter, QPoint topLeft, const QImage& picture, QSize size) {
  const std::optional<RasterDevice> device = rasterDevice(painter);
  if (!device) {
    return false;
  }
  for (const QRect& part : device->clip) {
    DoubledPictureBlend::over(*device->target, topLeft + device->offset, picture, size, part);
  }
  return true;
}

// Every pixel of `part` (within a 32-bit picture) set to `pixel`: one row filled, the others
// copied from it at the memory's speed.
void setPixels(QImage& picture, const QRect& part, std::uint32_t pixel) {
  auto* first = reinterpret_cast<std::uint32_t*>(picture.scanLine(part.top())) + part.left();
  std::fill_n(first, part.width(), pixel);
  const std::size_t bytes = static_cast<std::size_t>(part.width()) * sizeof(pixel);
  for (int y = part.top() + 1; y <= part.bottom(); ++y) {
    std::memcpy(reinterpret_cast<std::uint32_t*>(picture.scanLine(y)) + part.left(), first, bytes);
  }
}

// Where `bounds` lands on the device when `toDevice` maps it upright onto whole pixels; empty
// otherwise.
QRect wholePixelRect(const QTransform& toDevice, const QRectF& bounds) {
  constexpr double kTolerance = 1e-6;  // of a pixel
  if (toDevice.type() > QTransform::TxScale || toDevice.m11() <= 0 || toDevice.m22() <= 0) {
    return {};
  }
  const QRectF mapped = toDevice.mapRect(bounds);
  const auto onPixelEdge = [](double edge) {
    return std::abs(edge - std::round(edge)) <= kTolerance;
  };
  if (!onPixelEdge(mapped.left()) || !onPixelEdge(mapped.top()) || !onPixelEdge(mapped.right()) ||
      !onPixelEdge(mapped.bottom())) {
    return {};
  }
  return mapped.toRect();
}

// Fills `rect` with an opaque colour straight on the raster picture the painter draws on, where it
// covers whole pixels there: the painter's own fill of a large rectangle, drawn in bands to keep
// it off its thread pool, goes through its spans band by band (measured: about 0.1 ms of a
// 1280x800 frame of 1.4). False where it cannot.
bool fillOpaqueOnDevice(QPainter& painter, const QRectF& rect, const QColor& color) {
  if (color.alpha() != 255 || painter.opacity() != 1.0) {
    return false;
  }
  const std::optional<RasterDevice> device = rasterDevice(painter);
  if (!device) {
    return false;
  }
  const QRect filled = wholePixelRect(painter.deviceTransform(), rect);
  if (filled.isEmpty()) {
    return false;
  }
  const std::uint32_t pixel = color.rgba();  // opaque: premultiplied alike
  const QRegion parts = device->clip & filled;
  for (const QRect& part : parts) {
    setPixels(*device->target, part, pixel);
  }
  return true;
}

// Kept between frames: a new offscreen picture each frame would cost its pages every time.
QImage& offscreenPicture(QSize atLeast) {
  static QImage picture;
  if (picture.width() < atLeast.width() || picture.height() < atLeast.height()) {
    picture = QImage(atLeast.expandedTo(picture.size()), QImage::Format_ARGB32_Premultiplied);
  }
  return picture;
}

}  // namespace

void LayerPainter::fill(QPainter& painter, const QRectF& rect, const QColor& color) {
  if (fillOpaqueOnDevice(painter, rect, color)) {
    return;
  }
  drawOver(painter, rect, [&] { painter.fillRect(rect, color); });
}

void LayerPainter::paint(Layer& root, QPainter& painter, double now) {
  root.layoutIfNeeded();
  root.removeFinishedAnimations(now);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  paintLayer(root, painter, now, false);
  painter.restore();
}

QImage LayerPainter::render(Layer& root, QSize size, double now, const QColor& background) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(background);
  QPainter painter(&image);
  paint(root, painter, now);
  // The painter must let go of the image before it is handed out.
  painter.end();
  return image;
}

void LayerPainter::paintLayer(const Layer& layer, QPainter& painter, double now, bool offscreen) {
  if (!isShown(layer, now)) {
    return;
  }
  const QRectF bounds = layer.bounds();
  painter.save();
  painter.setTransform(layerTransform(layer, painter.transform(), now));
  painter.setOpacity(painter.opacity() * layer.presentationOpacity(now));
  if (layer.masksToBounds()) {
    painter.setClipRect(bounds, Qt::IntersectClip);
  }
  if (layer.backgroundColor().alpha() > 0) {
    fill(painter, bounds, layer.backgroundColor());
  }
  if (!layer.contents().isNull()) {
    const QImage& contents = layer.contents();
    const QRect shown = wholePixelRect(painter.transform(), bounds);
    if (!shown.isEmpty() && shown.size() != contents.size()) {
      const QImage& picture = ScaledPictureCache::scaled(contents, shown.size());
      painter.save();
      painter.resetTransform();
      drawPicture(painter, QRectF(shown), picture, picture.rect());
      painter.restore();
    } else {
      drawPicture(painter, bounds, contents, contents.rect());
    }
  }
  layer.drawContent(painter);
  const auto& sublayers = layer.sublayers();
  for (std::size_t first = 0; first < sublayers.size();) {
    const double scale = offscreen ? 1.0 : sublayers[first]->offscreenScale();
    std::size_t end = first + 1;
    if (scale > 0.0 && scale < 1.0) {
      while (end < sublayers.size() && sublayers[end]->offscreenScale() == scale) {
        ++end;
      }
      paintOffscreen(sublayers, first, end, painter, now, scale);
    } else {
      paintLayer(*sublayers[first], painter, now, offscreen);
    }
    first = end;
  }
  painter.restore();
}

void LayerPainter::paintOffscreen(const std::vector<std::unique_ptr<Layer>>& layers,
                                  std::size_t first, std::size_t end, QPainter& painter, double now,
                                  double scale) {
  QRectF covered;
  for (std::size_t i = first; i < end; ++i) {
    if (isShown(*layers[i], now)) {
      covered |= deviceBounds(*layers[i], painter.transform(), now);
    }
  }
  const QRect area = covered.toAlignedRect() & visibleDeviceRect(painter);
  if (area.isEmpty()) {
    return;
  }
  const QSize size(static_cast<int>(std::ceil(area.width() * scale)),
                   static_cast<int>(std::ceil(area.height() * scale)));
  QImage& picture = offscreenPicture(size);
  {
    setPixels(picture, QRect(QPoint(0, 0), size), 0);  // clear
    QPainter offscreen(&picture);
    offscreen.setClipRect(QRect(QPoint(0, 0), size));
    offscreen.setRenderHints(painter.renderHints());
    // The layers' own opacity goes into the picture, so that it is laid over at full strength
    // and each layer blends as it would on the frame.
    offscreen.setOpacity(painter.opacity());
    offscreen.setTransform(painter.transform() * QTransform::fromTranslate(-area.x(), -area.y()) *
                           QTransform::fromScale(scale, scale));
    for (std::size_t i = first; i < end; ++i) {
      paintLayer(*layers[i], offscreen, now, true);
    }
  }
  painter.save();
  painter.resetTransform();
  painter.setOpacity(1.0);
  if (scale != kHalfScale || !blendDoubledOnDevice(painter, area.topLeft(), picture, size)) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    drawPicture(painter, QRectF(QPointF(area.topLeft()), QSizeF(size) / scale), picture,
                QRectF(QPointF(0, 0), QSizeF(size)));
  }
  painter.restore();
}

}  // namespace halvorn::layers
