/*
 * Sets the pieces of a number against the right edge of a cell, choosing a font size and a
 * treatment of its errors that fit. The fit method measures candidates through place, and paint
 * calls place again with the chosen size to get the real positions. Both take their font slots and
 * metrics from fontsOfSize, which keeps them per size. The list of sizes must not be empty, and
 * the search expects it to run from largest to smallest.
 */
#include "platform/NotationCellPainter.h"

#include <QApplication>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/StaticTextCache.h"

namespace halvorn {
namespace {

constexpr float kSmallFontDivisor = 1.7f;
// Applied to the cell's size for the error text when the errors are shown smaller.
constexpr float kSmallerErrorShare = 0.75f;
// Sizes are logical pixels; QFont takes points of a 96-dpi screen.
constexpr double kPointsPerPixel = 72.0 / 96.0;
// The last resort shrinks in steps of this much, so that few sizes are ever made.
constexpr float kFitStep = 0.25f;

// A size of 16 pixels becomes 12 points. The floor keeps the point size positive, as QFont
// requires.
QFont fontOfSize(float size) {
  QFont font = QApplication::font();
  font.setPointSizeF(std::max(0.5, size * kPointsPerPixel));
  return font;
}

}  // namespace

// The power of ten has a separate form for values with errors, so it is exchanged when they go,
// and the piece left of the value goes with it. Any other exp1 leaves both untouched.
NotationPieces withoutErrors(const NotationPieces& pieces) {
  NotationPieces bare = pieces;
  bare.error.clear();
  bare.errorMinus.clear();
  bare.errorPlus.clear();
  if (bare.exp1 == notation::kPowerWithErrors) {
    bare.exp1 = notation::kPowerWithoutErrors;
    bare.exp0.clear();
  }
  return bare;
}

NotationCellPainter::NotationCellPainter(StaticTextCache& texts, std::vector<float> sizes)
    : texts_(texts), sizes_(std::move(sizes)) {}

const NotationCellPainter::Fonts& NotationCellPainter::fontsOfSize(float size) {
  auto found = fonts_.find(size);
  if (found != fonts_.end()) return found->second;
  Fonts fonts;
  const QFont large = fontOfSize(size);
  const QFont small = fontOfSize(size / kSmallFontDivisor);
  const QFont error = fontOfSize(size * kSmallerErrorShare);
  fonts.large = texts_.fontSlot(large);
  fonts.small = texts_.fontSlot(small);
  fonts.error = texts_.fontSlot(error);
  fonts.largeAscent = texts_.ascent(fonts.large);
  fonts.largeHeight = texts_.lineHeight(fonts.large);
  fonts.capHeight = texts_.capHeight(fonts.large);
  fonts.smallAscent = texts_.ascent(fonts.small);
  fonts.errorAscent = texts_.ascent(fonts.error);
  return fonts_.emplace(size, fonts).first->second;
}

// Works from the right edge leftwards, each piece starting where its right neighbour's width takes
// it. In a cell of 100 with unit 20, gap 5, exp2 6, exp1 24, error 15 and data 30, the unit is at
// 80, exp2 at 69, exp1 at 45, the error at 30 and the data at 0, so the width used is 100.
NotationCellPainter::Placed NotationCellPainter::place(const NotationPieces& pieces,
                                                       const Fonts& fonts, NotationErrors errors,
                                                       qreal width) {
  const auto w = [this](const std::string& text, int slot) {
    return texts_.width(std::string_view(text), slot);
  };
  Placed placed;
  const qreal unit = w(pieces.unit, fonts.large);
  placed.unit = width - unit;
  // The gap is counted only when there is a unit, so a bare number reaches the edge.
  qreal right = unit > 0 ? width - unit - w(notation::kUnitGap, fonts.large) : width;
  right -= w(pieces.exp2, fonts.small);
  placed.exp2 = right;
  placed.exp1 = right - w(pieces.exp1, fonts.large);
  const int errorSlot = errors == NotationErrors::Smaller ? fonts.error : fonts.large;
  // The three error texts share one left edge, so the widest sets the room for them all.
  const qreal errorWidth = std::max({w(pieces.error, errorSlot), w(pieces.errorMinus, fonts.small),
                                     w(pieces.errorPlus, fonts.small)});
  placed.error = placed.exp1 - errorWidth;
  placed.data = placed.error - w(pieces.data, fonts.large);
  placed.exp0 = placed.data - w(pieces.exp0, fonts.large);
  placed.width = width - std::min({placed.exp0, placed.data, placed.unit});
  return placed;
}

NotationFit NotationCellPainter::fit(const NotationPieces& pieces, qreal width) {
  const bool hasErrors =
      !pieces.error.empty() || !pieces.errorMinus.empty() || !pieces.errorPlus.empty();
  // The pieces without errors are made only when a step needs them.
  std::optional<NotationPieces> bare;
  const auto widthOf = [&](float size, NotationErrors errors) {
    if (errors == NotationErrors::Left && !bare) bare = withoutErrors(pieces);
    const NotationPieces& shown = errors == NotationErrors::Left ? *bare : pieces;
    // In a cell of width 0 the positions turn negative, and the width that results is the extent
    // needed, whatever the real cell.
    return place(shown, fontsOfSize(size), errors, 0).width;
  };
  // With the errors at the normal size first, then smaller errors at every size, then none.
  const auto fits = [&](float size, NotationErrors errors, NotationFit& chosen) {
    const qreal needed = widthOf(size, errors);
    // Written even when the candidate is too wide; callers use it only after a true answer.
    chosen = {size, errors, needed};
    return needed <= width;
  };
  NotationFit chosen;
  if (fits(sizes_.front(), NotationErrors::Shown, chosen)) return chosen;
  if (hasErrors) {
    for (float size : sizes_) {
      if (fits(size, NotationErrors::Smaller, chosen)) return chosen;
    }
    for (float size : sizes_) {
      if (fits(size, NotationErrors::Left, chosen)) return chosen;
    }
  } else {
    // Starts at 1 because the first size has already been tried.
    for (std::size_t i = 1; i < sizes_.size(); ++i) {
      if (fits(sizes_[i], NotationErrors::Shown, chosen)) return chosen;
    }
  }
  const NotationErrors last = hasErrors ? NotationErrors::Left : NotationErrors::Shown;
  const float smallest = sizes_.back();
  float size = smallest;
  qreal needed = widthOf(size, last);
  if (needed > 0 && width > 0) {
    // Scales by the shortfall and rounds down to a step: size 8 needing 41 in a width of 30 gives
    // 5.85, then 5.75.
    size = std::floor(smallest * static_cast<float>(width / needed) / kFitStep) * kFitStep;
    size = std::max(size, kFitStep);
    needed = widthOf(size, last);
    // Text widths need not shrink in exact proportion to the size, so the estimate may still be
    // too wide.
    while (needed > width && size > kFitStep) {
      size -= kFitStep;
      needed = widthOf(size, last);
    }
  }
  // At the smallest step the text is squeezed instead: 12 needed in a width of 9 gives a factor of
  // 0.75, and the reported width is the cell's.
  if (needed > width && needed > 0) return {size, last, width, width / needed};
  return {size, last, needed};
}

NotationFit NotationCellPainter::paint(QPainter& painter, const QRectF& rect,
                                       const NotationPieces& pieces, const QColor& color) {
  const NotationFit chosen = fit(pieces, rect.width());
  paint(painter, rect, pieces, chosen, color);
  return chosen;
}

// The choice should come from fit for the same pieces and cell width; whether it fits is not
// checked again here.
void NotationCellPainter::paint(QPainter& painter, const QRectF& rect, const NotationPieces& pieces,
                                const NotationFit& chosen, const QColor& color) {
  std::optional<NotationPieces> bare;
  const NotationPieces& shown =
      chosen.errors == NotationErrors::Left ? bare.emplace(withoutErrors(pieces)) : pieces;
  const Fonts& fonts = fontsOfSize(chosen.size);
  const Placed at = place(shown, fonts, chosen.errors, rect.width());
  const qreal main = (rect.height() - fonts.largeHeight) * 0.5;
  // The top at which small text shares the large text's baseline. With a height of 30, line height
  // 20 and ascents 16 and 9, main is 5 and base is 12; a cap height of 12 then puts lowered at 15.
  const qreal base = main + fonts.largeAscent - fonts.smallAscent;
  const qreal raised = base - fonts.capHeight / kSmallFontDivisor;
  const qreal lowered = base + fonts.capHeight * 0.25;
  const int errorSlot = chosen.errors == NotationErrors::Smaller ? fonts.error : fonts.large;
  // Smaller errors move down by the difference in ascent to stay on the value's baseline.
  const qreal errorTop = chosen.errors == NotationErrors::Smaller
                             ? main + fonts.largeAscent - fonts.errorAscent
                             : main;
  painter.save();
  painter.setPen(color);
  if (chosen.squeeze < 1) {
    // Scaling about the right edge keeps that edge in place, so squeezed cells still line up with
    // the others in their column.
    painter.translate(rect.right(), 0);
    painter.scale(chosen.squeeze, 1);
    painter.translate(-rect.right(), 0);
  }
  using Reuse = StaticTextCache::Reuse;
  const auto draw = [&](const std::string& text, qreal x, qreal top, int slot, Reuse reuse) {
    texts_.draw(painter, QPointF(rect.left() + x, rect.top() + top), std::string_view(text), slot,
                reuse);
  };
  // The unit and the power of ten, placed from the right edge, come back in row after row at the
  // same places; the value, its errors and the parenthesis left of it seldom.
  draw(shown.unit, at.unit, main, fonts.large, Reuse::Often);
  draw(shown.data, at.data, main, fonts.large, Reuse::Once);
  draw(shown.error, at.error, errorTop, errorSlot, Reuse::Once);
  // The upper and lower errors start at the same x, one above the other.
  draw(shown.errorPlus, at.error, raised, fonts.small, Reuse::Once);
  draw(shown.errorMinus, at.error, lowered, fonts.small, Reuse::Once);
  draw(shown.exp0, at.exp0, main, fonts.large, Reuse::Once);
  draw(shown.exp1, at.exp1, main, fonts.large, Reuse::Often);
  draw(shown.exp2, at.exp2, raised, fonts.small, Reuse::Often);
  painter.restore();
}

}  // namespace halvorn
