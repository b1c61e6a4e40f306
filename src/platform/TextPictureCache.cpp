#include "platform/TextPictureCache.h"

#include <QPaintEngine>
#include <QPainter>
#include <cmath>

namespace halvorn {
namespace {

// The pictures are forgotten past this many bytes.
constexpr qsizetype kPictureBudget = qsizetype{16} << 20;

// The whole device pixel at or left of `coordinate` and the position within it. A picture is
// made for the exact position: the glyphs round their positions to device pixels, and a picture
// made for a position nearby could round a glyph the other way.
std::pair<qreal, qreal> split(qreal coordinate) {
  const qreal whole = std::floor(coordinate);
  return {whole, coordinate - whole};
}

}  // namespace

bool TextPictureCache::draw(QPainter& painter, QPointF topLeft, QStringView text, int slot,
                            const QGlyphRun& glyphs, qreal ascent, qreal width, qreal height) {
  const QPaintEngine* engine = painter.paintEngine();
  if (engine == nullptr || engine->type() != QPaintEngine::Raster) return false;
  const QTransform& device = painter.deviceTransform();
  const qreal scale = device.m11();
  if (device.type() > QTransform::TxScale || device.m22() != scale || scale <= 0) return false;
  if (painter.opacity() != 1.0 || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
    return false;
  const QPen& pen = painter.pen();
  if (pen.style() == Qt::NoPen || pen.brush().style() != Qt::SolidPattern ||
      pen.color().alpha() != 255)
    return false;

  const QPointF at = device.map(topLeft);
  const auto [left, phaseX] = split(at.x());
  const auto [top, phaseY] = split(at.y());
  const QRgb color = pen.color().rgba();
  const bool antialiased = painter.testRenderHint(QPainter::TextAntialiasing);
  const size_t key = qHashMulti(0, text, slot, color, phaseX, phaseY, scale, antialiased);
  Entry* entry = nullptr;
  for (auto it = entries_.find(key); it != entries_.end() && it.key() == key; ++it) {
    if (it->slot == slot && it->color == color && it->phaseX == phaseX && it->phaseY == phaseY &&
        it->scale == scale && it->antialiased == antialiased && it->text == text) {
      entry = &*it;
      break;
    }
  }
  if (entry == nullptr) {
    // Glyphs reach a little past their advance and line box: italics, accents, bold overhangs.
    const int margin = static_cast<int>(std::ceil(height * scale / 4)) + 1;
    const QSize pixels(static_cast<int>(std::ceil(phaseX + width * scale)) + 2 * margin,
                       static_cast<int>(std::ceil(phaseY + height * scale)) + 2 * margin);
    QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    picture.setDevicePixelRatio(scale);
    {
      QPainter into(&picture);
      into.setRenderHints(painter.renderHints());
      into.setPen(pen);
      const QPointF origin((margin + phaseX) / scale, (margin + phaseY) / scale);
      into.drawGlyphRun(origin + QPointF(0, ascent), glyphs);
    }
    if (pictureBytes_ + picture.sizeInBytes() > kPictureBudget) clear();
    pictureBytes_ += picture.sizeInBytes();
    entry = &*entries_.insert(key, Entry{text.toString(), slot, color, phaseX, phaseY, scale,
                                         antialiased, std::move(picture), margin});
  }
  const QPointF corner(left - entry->margin, top - entry->margin);
  painter.drawImage(device.inverted().map(corner), entry->picture);
  return true;
}

void TextPictureCache::clear() {
  entries_.clear();
  pictureBytes_ = 0;
}

}  // namespace halvorn
