#pragma once

#include <QColor>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPointF>
#include <QString>
#include <QStringView>

class QPainter;

namespace halvorn {

// Pictures of the texts a list draws again and again (captions, units, methods): such a text is
// drawn once per font, colour, scale and position within a device pixel into a picture of its
// own, and from then on that picture is blended where the glyphs would go, which costs a
// fraction of setting the glyphs one by one. The picture holds exactly the pixels the glyphs
// give, so a text looks the same either way on the list's plain backgrounds. Only plain painting
// takes this path: a raster device, no rotation, shear or sideways squeeze, full opacity, an opaque
// solid pen, normal composition. Main thread only.
class TextPictureCache {
 public:
  // Draws `glyphs`, the text set in the font of `slot`, with the top of its line box at `topLeft`
  // (the baseline `ascent` below it), from a picture kept or now made; answers false, having
  // drawn nothing, where the painting is not plain. `width` and `height` are the text's advance
  // and line box.
  bool draw(QPainter& painter, QPointF topLeft, QStringView text, int slot, const QGlyphRun& glyphs,
            qreal ascent, qreal width, qreal height);

  // The pictures kept.
  int size() const { return static_cast<int>(entries_.size()); }
  void clear();

 private:
  struct Entry {
    QString text;
    int slot = 0;
    QRgb color = 0;
    qreal phaseX = 0;  // within a device pixel
    qreal phaseY = 0;
    qreal scale = 1;
    bool antialiased = true;
    QImage picture;
    int margin = 0;  // device pixels round the line box
  };
  QMultiHash<size_t, Entry> entries_;
  qsizetype pictureBytes_ = 0;
};

}  // namespace halvorn
