#include "platform/StaticTextCache.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTransform>

namespace halvorn {
namespace {

// Characters that need no shaping: Latin letters with their accents precomposed, digits,
// punctuation, and the spaces, dashes and operators a value is written with.
bool needsNoShaping(const QString& text) {
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u < 0x20) return false;
    if (u <= 0x024F) continue;
    if (u >= 0x2000 && u <= 0x22FF) continue;
    return false;
  }
  return true;
}

}  // namespace

int StaticTextCache::fontSlot(const QFont& font) {
  for (std::size_t i = 0; i < fonts_.size(); ++i) {
    if (fonts_[i].font == font) return static_cast<int>(i);
  }
  const QFontMetricsF metrics(font);
  fonts_.push_back(
      {font, QRawFont::fromFont(font), metrics.ascent(), metrics.height(), metrics.capHeight()});
  return static_cast<int>(fonts_.size() - 1);
}

const StaticTextCache::Laid& StaticTextCache::laidOut(const QString& text, int slot) {
  const Key key{slot, text};
  if (!texts_.isEmpty()) {
    const auto found = texts_.constFind(key);
    if (found != texts_.constEnd()) return *found;
  }
  if (texts_.size() >= capacity_) texts_.clear();
  Laid laid;
  const Font& f = fonts_.at(static_cast<std::size_t>(slot));
  if (f.raw.isValid() && needsNoShaping(text)) {
    const QList<quint32> indexes = f.raw.glyphIndexesForString(text);
    laid.direct = indexes.size() == text.size() &&
                  std::find(indexes.begin(), indexes.end(), 0u) == indexes.end();
    if (laid.direct) {
      const QList<QPointF> advances = f.raw.advancesForGlyphIndexes(indexes);
      QList<QPointF> positions;
      positions.reserve(advances.size());
      qreal x = 0;
      for (const QPointF& advance : advances) {
        positions.push_back(QPointF(x, 0));
        x += advance.x();
      }
      laid.glyphs.setRawFont(f.raw);
      laid.glyphs.setGlyphIndexes(indexes);
      laid.glyphs.setPositions(positions);
      laid.width = x;
    }
  }
  if (!laid.direct) {
    laid.text = QStaticText(text);
    laid.text.setTextFormat(Qt::PlainText);
    laid.text.setPerformanceHint(QStaticText::AggressiveCaching);
    laid.text.prepare(QTransform(), f.font);
    laid.width = laid.text.size().width();
  }
  return *texts_.insert(key, laid);
}

qreal StaticTextCache::width(const QString& text, int slot) {
  if (text.isEmpty()) return 0;
  return laidOut(text, slot).width;
}

void StaticTextCache::draw(QPainter& painter, QPointF topLeft, const QString& text, int slot) {
  if (text.isEmpty()) return;
  const Laid& laid = laidOut(text, slot);
  if (laid.direct) {
    painter.drawGlyphRun(topLeft + QPointF(0, ascent(slot)), laid.glyphs);
    return;
  }
  painter.setFont(font(slot));
  painter.drawStaticText(topLeft, laid.text);
}

}  // namespace halvorn
