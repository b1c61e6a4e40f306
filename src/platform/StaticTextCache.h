#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QPointF>
#include <QRawFont>
#include <QStaticText>
#include <QString>
#include <vector>

class QPainter;

namespace halvorn {

// Texts laid out once per font and kept for the next paint: a list repaints the same captions,
// units and many of the same values on every row and every frame, and shaping them again each
// time is most of what a row costs. Texts of the Latin scripts, digits and the mathematical
// signs are set from the font's glyphs and advances directly (no shaping, so new values are
// cheap too); anything else goes through Qt's full text layout. Fonts are registered once and
// named by their slot. The cache forgets everything when it grows past its capacity.
// Main thread only.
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
  qreal width(const QString& text, int slot);
  // Draws `text` with the top of its line box at `topLeft`; sets the painter's font.
  void draw(QPainter& painter, QPointF topLeft, const QString& text, int slot);

  int size() const { return static_cast<int>(texts_.size()); }
  void clear() { texts_.clear(); }

 private:
  struct Key {
    int slot;
    QString text;
    bool operator==(const Key& other) const { return slot == other.slot && text == other.text; }
  };
  friend size_t qHash(const Key& key, size_t seed) { return qHash(key.text, seed) ^ key.slot; }

  struct Font {
    QFont font;
    QRawFont raw;
    qreal ascent;
    qreal height;
    qreal capHeight;
  };
  struct Laid {
    QGlyphRun glyphs;  // set from the font's own glyphs, when that is enough
    QStaticText text;  // otherwise
    bool direct = false;
    qreal width = 0;
  };

  const Laid& laidOut(const QString& text, int slot);

  int capacity_;
  std::vector<Font> fonts_;
  QHash<Key, Laid> texts_;
};

}  // namespace halvorn
