/*
 * Measures and draws the pieces of a quantity in two font sizes. layoutNotation works out the
 * horizontal positions from the right edge leftwards, linesFor the vertical ones, and
 * paintNotation combines both. Layout and drawing must use the same fonts and matching device
 * metrics, or pieces overlap or drift apart.
 */
#include "platform/ScientificNotationLabelPainter.h"

#include <QApplication>
#include <QFontMetricsF>
#include <algorithm>

namespace halvorn {
namespace {

constexpr float kSmallFontDivisor = 1.7f;
// Sizes are logical pixels; QFont takes points of a 96-dpi screen.
constexpr double kPointsPerPixel = 72.0 / 96.0;

QString qt(const std::string& text) { return QString::fromStdString(text); }

// Text widths depend on the resolution of the device, so they are measured for the one that will
// be drawn on, when it is known.
QFontMetricsF metrics(const QFont& font, const QPaintDevice* device) {
  return device != nullptr ? QFontMetricsF(font, device) : QFontMetricsF(font);
}

float widthOf(const std::string& text, const QFontMetricsF& m) {
  return text.empty() ? 0.f : static_cast<float>(m.horizontalAdvance(qt(text)));
}

// The vertical positions of the three lines, tops of their text boxes.
struct Lines {
  qreal main;
  qreal raised;
  qreal lowered;
};

Lines linesFor(const NotationFonts& fonts, qreal height, const QPaintDevice* device) {
  const QFontMetricsF large = metrics(fonts.large, device);
  const QFontMetricsF small = metrics(fonts.small, device);
  Lines lines{};
  lines.main = (height - large.height()) * 0.5;
  // Top at which small text shares the baseline of the large text. With a height of 40, a large
  // font of height 20, ascent 16 and capital height 12, and a small ascent of 9, main is 10 and
  // base is 17, as 17 + 9 equals 10 + 16. Raised is then about 9.9 and lowered 20.
  const qreal base = lines.main + large.ascent() - small.ascent();
  lines.raised = base - large.capHeight() / kSmallFontDivisor;
  lines.lowered = base + large.capHeight() * 0.25;
  return lines;
}

}  // namespace

// The size must be above 0, as QFont requires. Size 17 gives 12.75 points for the large font and
// 17 / 1.7 = 10 pixels, or 7.5 points, for the small one.
NotationFonts NotationFonts::ofSize(float size) {
  NotationFonts fonts{QApplication::font(), QApplication::font()};
  fonts.large.setPointSizeF(size * kPointsPerPixel);
  fonts.small.setPointSizeF((size / kSmallFontDivisor) * kPointsPerPixel);
  return fonts;
}

// With width 200, unit 20, gap 5, exp2 10, exp1 30, errors 15, data 40 and exp0 6, the starts are
// unit 180, exp2 165, exp1 135, errors 120, data 80 and exp0 74. Nothing is shrunk to fit: content
// wider than the label gets negative positions.
NotationLayout layoutNotation(const NotationPieces& pieces, const NotationFonts& fonts, float width,
                              const QPaintDevice* device) {
  const QFontMetricsF large = metrics(fonts.large, device);
  const QFontMetricsF small = metrics(fonts.small, device);
  NotationLayout layout;
  const float unit = widthOf(pieces.unit, large);
  const float gap = widthOf(notation::kUnitGap, large);
  layout.unitPosX = width - unit;
  // Without a unit the gap goes too, so the number ends exactly at the right edge.
  float right = unit > 0 ? width - unit - gap : width;
  right -= widthOf(pieces.exp2, small);
  layout.exp2PosX = right;
  const float power = widthOf(pieces.exp1, large);
  layout.exp1PosX = right - power;
  // The three error pieces start at the same x, so their column is as wide as the widest of them.
  const float errors = std::max({widthOf(pieces.error, large), widthOf(pieces.errorMinus, small),
                                 widthOf(pieces.errorPlus, small)});
  layout.errorPosX = right - power - errors;
  layout.dataPosX = layout.errorPosX - widthOf(pieces.data, large);
  layout.exp0PosX = layout.dataPosX - widthOf(pieces.exp0, large);
  return layout;
}

void paintNotation(QPainter& painter, const QRectF& rect, const NotationPieces& pieces,
                   const NotationLayout& layout, const NotationFonts& fonts, const QColor& color) {
  const QPaintDevice* device = painter.device();
  const Lines lines = linesFor(fonts, rect.height(), device);
  const qreal largeAscent = metrics(fonts.large, device).ascent();
  const qreal smallAscent = metrics(fonts.small, device).ascent();
  // The pen and font set below are undone at the end, so a delegate's painter comes back as it
  // was.
  painter.save();
  painter.setPen(color);
  // Positions are of the top of each text box; QPainter places text by its baseline.
  const auto draw = [&](const std::string& text, float x, qreal top, const QFont& font,
                        qreal ascent) {
    if (text.empty()) return;
    painter.setFont(font);
    painter.drawText(QPointF(rect.left() + x, rect.top() + top + ascent), qt(text));
  };
  draw(pieces.unit, layout.unitPosX, lines.main, fonts.large, largeAscent);
  draw(pieces.data, layout.dataPosX, lines.main, fonts.large, largeAscent);
  draw(pieces.error, layout.errorPosX, lines.main, fonts.large, largeAscent);
  // The upper and lower errors share one x and are stacked, one raised and one lowered.
  draw(pieces.errorPlus, layout.errorPosX, lines.raised, fonts.small, smallAscent);
  draw(pieces.errorMinus, layout.errorPosX, lines.lowered, fonts.small, smallAscent);
  draw(pieces.exp0, layout.exp0PosX, lines.main, fonts.large, largeAscent);
  draw(pieces.exp1, layout.exp1PosX, lines.main, fonts.large, largeAscent);
  draw(pieces.exp2, layout.exp2PosX, lines.raised, fonts.small, smallAscent);
  painter.restore();
}

void paintNotation(QPainter& painter, const QRectF& rect, const NotationPieces& pieces,
                   float fontSize, const QColor& color) {
  const NotationFonts fonts = NotationFonts::ofSize(fontSize);
  // Measured for the painter's own device, so the positions fit what is drawn on it.
  const NotationLayout layout =
      layoutNotation(pieces, fonts, static_cast<float>(rect.width()), painter.device());
  paintNotation(painter, rect, pieces, layout, fonts, color);
}

}  // namespace halvorn
