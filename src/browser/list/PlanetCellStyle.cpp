/*
 * Picks the fonts and sizes of a row's texts and keeps scaled pictures for reuse. A value's size
 * is turned into a font slot of texts_ by valueSlot(), and measuring, drawing and centring all go
 * through that slot, so a text measured to fit is drawn in the same font.
 */
#include "browser/list/PlanetCellStyle.h"

#include <QApplication>
#include <QPainter>
#include <cmath>

namespace halvorn {
namespace {

// The steps a value takes before it is shrunk to fit, from the normal size down.
const std::vector<float> kValueSizes{PlanetCellStyle::kValueSize, 10, 9};
constexpr float kFitStep = 0.25f;
constexpr int kScaledPictures = 256;

QFont pixelFont(int pixels, bool bold = false) {
  QFont font = QApplication::font();
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

QFont valueFont(float size) {
  QFont font = QApplication::font();
  // Whole sizes as pixels, the in-between sizes of the last resort as points of a 96-dpi screen.
  if (std::floor(size) == size) {
    font.setPixelSize(static_cast<int>(size));
  } else {
    // Pixel sizes are whole numbers in QFont, so 7.25 pixels are set as 5.4375 points.
    font.setPointSizeF(size * 72.0 / 96.0);
  }
  return font;
}

}  // namespace

// The header declares texts_ ahead of the other members, so it exists when notation_ and the slots
// are made from it.
PlanetCellStyle::PlanetCellStyle()
    : notation_(texts_, kValueSizes),
      caption_(texts_.fontSlot(pixelFont(kCaptionSize))),
      name_(texts_.fontSlot(pixelFont(kNameSize, true))),
      mark_(texts_.fontSlot(pixelFont(kMarkSize, true))) {}

int PlanetCellStyle::valueSlot(float size) {
  const auto found = valueSlots_.find(size);
  if (found != valueSlots_.end()) return found->second;
  return valueSlots_.emplace(size, texts_.fontSlot(valueFont(size))).first->second;
}

qreal PlanetCellStyle::textWidth(const QString& text, float size) {
  return texts_.width(text, valueSlot(size));
}

// Below 9 the size is estimated in proportion and rounded down to a quarter: a text 110 wide at 9
// in a room of 90 gives 7.36, so 7.25. Widths don't shrink quite evenly with the font, hence the
// loop afterwards. At 0.25 it stops, even if the text is still too wide.
float PlanetCellStyle::textSizeToFit(const QString& text, qreal width) {
  for (float size : kValueSizes) {
    if (textWidth(text, size) <= width) return size;
  }
  float size = kValueSizes.back();
  const qreal needed = textWidth(text, size);
  if (needed <= 0 || width <= 0) return size;
  size = std::max(kFitStep,
                  std::floor(size * static_cast<float>(width / needed) / kFitStep) * kFitStep);
  while (size > kFitStep && textWidth(text, size) > width) size -= kFitStep;
  return size;
}

void PlanetCellStyle::drawText(QPainter& painter, QPointF topLeft, const QString& text, float size,
                               StaticTextCache::Reuse reuse) {
  texts_.draw(painter, topLeft, text, valueSlot(size), reuse);
}

qreal PlanetCellStyle::lineTop(float size, qreal height) {
  return (height - texts_.lineHeight(valueSlot(size))) * 0.5;
}

}  // namespace halvorn

namespace halvorn {

// Holds one size per picture; asking for another replaces it. The reference points into the hash,
// so use it before the next call, which may insert or clear.
const QImage& PlanetCellStyle::scaled(const QImage& picture, QSize size) {
  auto found = scaled_.constFind(picture.cacheKey());
  if (found != scaled_.constEnd() && found->size() == size) return *found;
  if (scaled_.size() >= kScaledPictures) scaled_.clear();
  return *scaled_.insert(picture.cacheKey(),
                         picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

}  // namespace halvorn
