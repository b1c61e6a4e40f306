#pragma once

#include <QColor>
#include <QFont>
#include <QPaintDevice>
#include <QPainter>
#include <QRectF>

#include "catalogue/NumberFormatNotation.h"

namespace halvorn {

// The two sizes of the system font a scientific-notation label draws with.
struct NotationFonts {
  QFont large;
  QFont small;
  // The small font has the large size divided by 1.7 (in single precision). Sizes are logical
  // pixels, as the interface's other sizes are.
  static NotationFonts ofSize(float size);
};

// Where each piece starts, in the label's coordinates.
struct NotationLayout {
  float exp0PosX = 0;
  float exp1PosX = 0;
  float exp2PosX = 0;
  float errorPosX = 0;
  float dataPosX = 0;
  float unitPosX = 0;
};

// Right-aligned positions for a label of the given width: parenthesis, value, errors, power of
// ten, exponent, gap, unit, ending at the right edge. Widths are measured for `device` (the
// screen when none).
NotationLayout layoutNotation(const NotationPieces& pieces, const NotationFonts& fonts, float width,
                              const QPaintDevice* device = nullptr);

// Draws the pieces at their positions inside `rect` (its height centres the main line).
void paintNotation(QPainter& painter, const QRectF& rect, const NotationPieces& pieces,
                   const NotationLayout& layout, const NotationFonts& fonts, const QColor& color);

// Lays out right-aligned and draws in one step, for list delegates that keep no label.
void paintNotation(QPainter& painter, const QRectF& rect, const NotationPieces& pieces,
                   float fontSize, const QColor& color);

}  // namespace halvorn
