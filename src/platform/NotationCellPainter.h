#pragma once

#include <QColor>
#include <QRectF>
#include <map>
#include <vector>

#include "catalogue/NumberFormatNotation.h"

class QPainter;

namespace halvorn {

class StaticTextCache;

// How a notation value was fitted into its room.
enum class NotationErrors { Shown, Smaller, Left };
struct NotationFit {
  float size = 0;  // of the value's font, in logical pixels
  NotationErrors errors = NotationErrors::Shown;
  qreal width = 0;  // what the pieces take, right-aligned
  // Below the smallest font that still gets narrower, the pieces are squeezed sideways.
  qreal squeeze = 1;
};

// Lays out and draws scientific-notation values for the cells of a list: the fonts and their
// metrics are made once per size and the texts are laid out once through the cache, so that a
// row costs no font or metrics objects. A value never loses digits to its room: when it does not
// fit, its errors get smaller, then its font, then the errors are left out, and at last the font
// shrinks until the value fits.
class NotationCellPainter {
 public:
  // `sizes` from the normal one down to the smallest of the steps, in logical pixels.
  NotationCellPainter(StaticTextCache& texts, std::vector<float> sizes);

  NotationFit fit(const NotationPieces& pieces, qreal width);
  // Draws right-aligned into `rect` (its height centres the main line) as fit() chooses.
  NotationFit paint(QPainter& painter, const QRectF& rect, const NotationPieces& pieces,
                    const QColor& color);
  // Draws as `chosen` says, a fit() for the same pieces and width.
  void paint(QPainter& painter, const QRectF& rect, const NotationPieces& pieces,
             const NotationFit& chosen, const QColor& color);

 private:
  struct Fonts {
    int large = 0;
    int small = 0;
    int error = 0;  // the symmetric error when errors are made smaller
    qreal largeAscent = 0;
    qreal smallAscent = 0;
    qreal errorAscent = 0;
    qreal largeHeight = 0;
    qreal capHeight = 0;
  };
  struct Placed {
    qreal exp0 = 0, data = 0, error = 0, exp1 = 0, exp2 = 0, unit = 0;
    qreal width = 0;
  };
  const Fonts& fontsOfSize(float size);
  Placed place(const NotationPieces& pieces, const Fonts& fonts, NotationErrors errors,
               qreal width);

  StaticTextCache& texts_;
  std::vector<float> sizes_;
  std::map<float, Fonts> fonts_;
};

// The pieces without their errors: no error texts and no parenthesis around the value.
NotationPieces withoutErrors(const NotationPieces& pieces);

}  // namespace halvorn
