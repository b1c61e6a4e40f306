/*
 * Measures and draws short texts by adding up stored glyph advances where the font alone can set
 * them, and through Qt's text layout where it cannot. fontSlot() has to come first, since the slot
 * it answers names the font in the other calls. width() and draw() both try setDirect(), which
 * fills the shared scratch arrays, and turn to laidOut() when it answers -1, so a text is drawn
 * the way it was measured. The next text overwrites the arrays and the UTF-16 buffer, so nothing
 * may hold on to them between calls.
 */
#include "platform/StaticTextCache.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTransform>

namespace halvorn {
namespace {

// Characters that need no shaping: Latin letters with their accents precomposed, digits,
// punctuation, and the spaces, dashes and operators a value is written with. Each has its place
// in a font's glyph table.
constexpr char16_t kLatinEnd = 0x0250;
constexpr char16_t kSignsBegin = 0x2000;
constexpr char16_t kSignsEnd = 0x2300;
constexpr std::size_t kGlyphSlots = kLatinEnd + (kSignsEnd - kSignsBegin);

// The character's place in the glyph table, or -1 where it needs shaping.
int glyphSlot(char16_t u) {
  if (u < 0x20) return -1;
  if (u < kLatinEnd) return u;
  // The signs follow the Latin block in the table: the minus sign U+2212 gets place 592 + 530 =
  // 1122 of 1360.
  if (u >= kSignsBegin && u < kSignsEnd) return kLatinEnd + (u - kSignsBegin);
  return -1;
}

}  // namespace

int StaticTextCache::fontSlot(const QFont& font) {
  for (std::size_t i = 0; i < fonts_.size(); ++i) {
    if (fonts_[i].font == font) return static_cast<int>(i);
  }
  const QFontMetricsF metrics(font);
  Font entry{
      font, QRawFont::fromFont(font), metrics.ascent(), metrics.height(), metrics.capHeight(), {},
      {}};
  entry.run.setRawFont(entry.raw);
  // Slots are indexes and no font is removed, so a slot stays good after clear(). Adding an entry
  // can move the others, which ends references taken from font().
  fonts_.push_back(std::move(entry));
  return static_cast<int>(fonts_.size() - 1);
}

qreal StaticTextCache::setDirect(Font& font, QStringView text) {
  if (!font.raw.isValid()) return -1;
  if (font.glyphs.empty()) font.glyphs.resize(kGlyphSlots);
  const auto count = static_cast<std::size_t>(text.size());
  // The arrays grow but do not shrink, so past count they may hold leftovers of a longer text.
  if (indexes_.size() < count) {
    indexes_.resize(count);
    positions_.resize(count);
  }
  qreal x = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char16_t u = text[static_cast<qsizetype>(i)].unicode();
    const int place = glyphSlot(u);
    if (place < 0) return -1;
    Glyph& glyph = font.glyphs[static_cast<std::size_t>(place)];
    if (glyph.state == Glyph::Unknown) {
      const QChar c(u);
      int found = 1;  // in: the room for glyphs; out: the glyphs set
      QPointF advance;
      // Glyph 0 is the font's sign for a missing character. Refusing it sends the text to the full
      // layout, which can take the character from another font. The failure is remembered, so it
      // is looked up once.
      const bool present =
          font.raw.glyphIndexesForChars(&c, 1, &glyph.index, &found) && found == 1 &&
          glyph.index != 0 &&
          font.raw.advancesForGlyphIndexes(&glyph.index, &advance, 1, QRawFont::SeparateAdvances);
      glyph.advance = advance.x();
      glyph.state = present ? Glyph::Present : Glyph::Missing;
    }
    if (glyph.state == Glyph::Missing) return -1;
    indexes_[i] = glyph.index;
    // Advances of 7 and 5 put the glyphs at 0 and 7 and answer 12.
    positions_[i] = QPointF(x, 0);
    x += glyph.advance;
  }
  return x;
}

QStringView StaticTextCache::units(std::string_view utf8) {
  units_.clear();
  for (const char c : utf8) {
    // Texts of ASCII alone, most of what a list shows, are their own UTF-16.
    if (static_cast<unsigned char>(c) >= 0x80) {
      const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
      // The whole text was converted, so the ASCII units copied before the first other byte must
      // go, or they would stand twice.
      units_.clear();
      units_.append(reinterpret_cast<const char16_t*>(text.utf16()), text.size());
      break;
    }
    units_.append(static_cast<char16_t>(c));
  }
  return QStringView(units_.constData(), units_.size());
}

const QStaticText& StaticTextCache::laidOut(QStringView text, int slot) {
  Key key{slot, text.toString()};
  if (!texts_.isEmpty()) {
    const auto found = texts_.constFind(key);
    if (found != texts_.constEnd()) return *found;
  }
  // Emptied before the insert: with the default capacity the 4097th text leaves a store of one.
  // References answered earlier end here.
  if (texts_.size() >= capacity_) texts_.clear();
  QStaticText laid(key.text);
  // Left to itself, Qt guesses the format and could take a text with angle brackets for markup.
  laid.setTextFormat(Qt::PlainText);
  laid.setPerformanceHint(QStaticText::AggressiveCaching);
  laid.prepare(QTransform(), font(slot));
  return *texts_.insert(std::move(key), laid);
}

qreal StaticTextCache::width(QStringView text, int slot) {
  if (text.isEmpty()) return 0;
  const qreal direct = setDirect(fonts_.at(static_cast<std::size_t>(slot)), text);
  if (direct >= 0) return direct;
  return laidOut(text, slot).size().width();
}

qreal StaticTextCache::width(std::string_view utf8, int slot) {
  return utf8.empty() ? 0 : width(units(utf8), slot);
}

void StaticTextCache::draw(QPainter& painter, QPointF topLeft, QStringView text, int slot,
                           Reuse reuse) {
  if (text.isEmpty()) return;
  Font& f = fonts_.at(static_cast<std::size_t>(slot));
  const qreal width = setDirect(f, text);
  if (width >= 0) {
    // The run refers to the arrays without copying them, so it must be drawn before the next
    // setDirect().
    f.run.setRawData(indexes_.data(), positions_.data(), static_cast<int>(text.size()));
    if (reuse == Reuse::Often &&
        pictures_.draw(painter, topLeft, text, slot, f.run, f.ascent, width, f.height))
      return;
    // A glyph run is placed by its baseline: a top of 20 and an ascent of 11 give 31.
    painter.drawGlyphRun(topLeft + QPointF(0, f.ascent), f.run);
    return;
  }
  // The layout was prepared for this font; with another one set, Qt would lay the text out anew.
  painter.setFont(f.font);
  painter.drawStaticText(topLeft, laidOut(text, slot));
}

void StaticTextCache::draw(QPainter& painter, QPointF topLeft, std::string_view utf8, int slot,
                           Reuse reuse) {
  if (!utf8.empty()) draw(painter, topLeft, units(utf8), slot, reuse);
}

}  // namespace halvorn
