#pragma once

#include <QImage>
#include <QRect>
#include <vector>

class QPainter;

namespace halvorn::graphics {

// Pieces of the frame a GL view has just drawn, read back for the widgets that sit above the
// view in native windows of their own. X11 does not blend one native window over another, so
// such a widget's translucent parts would show black; its parent paints these pieces under it
// instead, and the widget's own painting lands on the picture.
class FramePatches {
 public:
  // With the context current and the frame still in the bound framebuffer. `areas` are in
  // logical pixels of a view of `viewSize`, each `ratio` device pixels wide; they are clipped
  // to the view, and those left empty are skipped.
  static FramePatches read(const std::vector<QRect>& areas, QSize viewSize, qreal ratio);

  bool isEmpty() const { return patches_.empty(); }
  // The areas held, in the view's logical pixels.
  std::vector<QRect> areas() const;
  // Paints what the patches hold of `area` (view coordinates, the painter's too) at its place.
  void paint(QPainter& painter, const QRect& area) const;

 private:
  struct Patch {
    QRect area;
    QImage pixels;  // at the view's device pixel ratio
  };
  std::vector<Patch> patches_;
};

}  // namespace halvorn::graphics
