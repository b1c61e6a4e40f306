#pragma once

#include <QImage>
#include <QSize>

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

 private:
  static void paintLayer(const Layer& layer, QPainter& painter, double now);
};

}  // namespace halvorn::layers
