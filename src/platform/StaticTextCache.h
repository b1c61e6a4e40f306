#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QPointF>
#include <QRawFont>
#include <QStaticText>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>
#include <string_view>
#include <vector>

#include "platform/TextPictureCache.h"

class QPainter;

namespace halvorn {

// Texts measured and drawn for the cells of a list, where the same fonts draw thousands of short
// texts: captions, units and values. Texts of the Latin scripts, digits and the mathematical
// signs are set from the font's own glyphs and advances, looked up once per character and font,
// so measuring one is a sum and drawing one shapes nothing and allocates nothing. Anything else
// goes through Qt's full text layout and is kept, laid out, for the next paint; that store
// forgets everything when it grows past its capacity. Fonts are registered once and named by
// their slot. Main thread only.
class StaticTextCache {
 public:
  explicit StaticTextCache(int capacity = 4096) : capacity_(capacity) {}

  // The slot of `font`, registered at its first request.
  int fontSlot(const QFont& font);
  const QFont& font(int slot) const { return fonts_.at(static_cast<std::size_t>(slot)).font; }
  // The font's metrics, measured once at registration.
  qreal ascent(int slot) const { return fonts_.at(static_cast<std::size_t>(slot)).ascent; }
  qreal lineHeight(int slot) const { return fonts_.at(static_cast<std::size_t>(slot)).height; }
  qreal capHeight(int slot) const { return fonts_.at(static_cast<std::size_t>(slot)).capHeight; }

  // The advance of `text` in the slot's font, as draw() sets it.
  qreal width(QStringView text, int slot);
  qreal width(std::string_view utf8, int slot);
  // Whether a text comes back in row after row (a caption, a unit) or is one of many (a value).
  enum class Reuse { Once, Often };
  // Draws `text` with the top of its line box at `topLeft`; may set the painter's font. A text
  // drawn Often is kept as a picture.
  void draw(QPainter& painter, QPointF topLeft, QStringView text, int slot,
            Reuse reuse = Reuse::Once);
  void draw(QPainter& painter, QPointF topLeft, std::string_view utf8, int slot,
            Reuse reuse = Reuse::Once);

  // The texts kept laid out by Qt's text layout (those the glyphs alone do not set).
  int size() const { return static_cast<int>(texts_.size()); }
  const TextPictureCache& pictures() const { return pictures_; }
  void clear() {
    texts_.clear();
    pictures_.clear();
  }

 private:
  struct Key {
    int slot;
    QString text;
    bool operator==(const Key& other) const { return slot == other.slot && text == other.text; }
  };
  friend size_t qHash(const Key& key, size_t seed) { return qHash(key.text, seed) ^ key.slot; }

  // A character's glyph in one font, looked up at its first use.
  struct Glyph {
    enum State : quint8 { Unknown, Present, Missing };
    quint32 index = 0;
    qreal advance = 0;
    State state = Unknown;
  };
  struct Font {
    QFont font;
    QRawFont raw;
    qreal ascent;
    qreal height;
    qreal capHeight;
    std::vector<Glyph> glyphs;  // by glyphSlot(), made at the first direct text
    QGlyphRun run;              // points at the cache's scratch arrays while it draws
  };
  using Units = QVarLengthArray<char16_t, 64>;

  // Sets the glyphs and positions of `text` into the scratch arrays and answers its advance, or
  // -1 where the font's glyphs alone cannot set it.
  qreal setDirect(Font& font, QStringView text);
  // `utf8` as UTF-16, in the cache's scratch buffer (valid until the next call).
  QStringView units(std::string_view utf8);
  const QStaticText& laidOut(QStringView text, int slot);

  int capacity_;
  std::vector<Font> fonts_;
  QHash<Key, QStaticText> texts_;
  TextPictureCache pictures_;
  std::vector<quint32> indexes_;
  std::vector<QPointF> positions_;
  Units units_;
};

}  // namespace halvorn
