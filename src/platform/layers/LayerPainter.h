#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <cstddef>
#include <memory>
#include <vector>

class QPainter;

namespace halvorn::layers {

class Layer;

// Draws a layer tree as it shows at a time, with its animations applied. Before drawing, the tree
// is laid out where asked and finished animations are taken off.
class LayerPainter {
 public:
  static void paint(Layer& root, QPainter& painter, double now);
  // The tree drawn into a new opaque picture of the given size, over `background`.
  static QImage render(Layer& root, QSize size, double now, const QColor& background);
  // A rectangle filled as the layers' backgrounds are.
  static void fill(QPainter& painter, const QRectF& rect, const QColor& color);

 private:
  // `offscreen` while drawing into an offscreen picture: its layers are drawn directly.
  static void paintLayer(const Layer& layer, QPainter& painter, double now, bool offscreen);
  // The sublayers from `first` up to `end`, which share one offscreen scale, through one picture.
  static void paintOffscreen(const std::vector<std::unique_ptr<Layer>>& layers, std::size_t first,
                             std::size_t end, QPainter& painter, double now, double scale);
};

}  // namespace halvorn::layers
