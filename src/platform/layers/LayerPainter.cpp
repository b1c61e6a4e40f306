/*
 * Draws a layer tree with QPainter as it stands at one moment. paint first changes the tree, by
 * layout and by dropping finished animations, and then paintLayer only reads it, going from a
 * layer to its sublayers. Position, transform, opacity and clip add up along a branch through the
 * painter's saved state.
 */
#include "platform/layers/LayerPainter.h"

#include <QPainter>

#include "platform/layers/Layer.h"

namespace halvorn::layers {

void LayerPainter::paint(Layer& root, QPainter& painter, double now) {
  root.layoutIfNeeded();
  root.removeFinishedAnimations(now);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  paintLayer(root, painter, now);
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

void LayerPainter::paintLayer(const Layer& layer, QPainter& painter, double now) {
  const double opacity = layer.presentationOpacity(now);
  // Returning here leaves out the sublayers too.
  if (layer.isHidden() || opacity <= 0.0) {
    return;
  }
  const QRectF bounds = layer.bounds();
  const QPointF anchor = layer.anchorPoint();
  painter.save();
  // Local points: out of the bounds' origin, to the anchor, through the transform, to the
  // position in the superlayer.
  painter.translate(layer.presentationPosition(now));
  // The left factor acts first, so the transform works about the anchor, before the move to the
  // position.
  painter.setTransform(layer.presentationTransform(now) * painter.transform());
  // For a size of 40 by 20 with a centred anchor this shifts by (-20, -10), less the bounds'
  // origin.
  painter.translate(-anchor.x() * bounds.width() - bounds.x(),
                    -anchor.y() * bounds.height() - bounds.y());
  // Half opacity inside half opacity gives 0.25.
  painter.setOpacity(painter.opacity() * opacity);
  if (layer.masksToBounds()) {
    // Intersecting keeps the clip of the layers above in force.
    painter.setClipRect(bounds, Qt::IntersectClip);
  }
  if (layer.backgroundColor().alpha() > 0) {
    painter.fillRect(bounds, layer.backgroundColor());
  }
  if (!layer.contents().isNull()) {
    painter.drawImage(bounds, layer.contents());
  }
  layer.drawContent(painter);
  for (const auto& sublayer : layer.sublayers()) {
    paintLayer(*sublayer, painter, now);
  }
  painter.restore();
}

}  // namespace halvorn::layers
