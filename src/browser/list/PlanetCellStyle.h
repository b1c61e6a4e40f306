#pragma once

#include <QFont>
#include <QHash>
#include <QImage>
#include <QString>
#include <map>

#include "platform/NotationCellPainter.h"
#include "platform/StaticTextCache.h"

class QPainter;

namespace halvorn {

// What painting the planet list's rows needs beyond their values, made once per list: the
// fonts, their metrics, and the texts laid out for earlier rows (captions, units and many values
// repeat from row to row). Main thread only.
class PlanetCellStyle {
 public:
  PlanetCellStyle();

  // Sizes in logical pixels.
  static constexpr int kCaptionSize = 10;
  static constexpr float kValueSize = 11;
  static constexpr int kNameSize = 16;
  static constexpr int kMarkSize = 9;

  // The size a plain value is drawn at so that it fits `width`: the normal one, the smaller
  // steps, and below them whatever fits.
  float textSizeToFit(const QString& text, qreal width);
  qreal textWidth(const QString& text, float size);
  void drawText(QPainter& painter, QPointF topLeft, const QString& text, float size,
                StaticTextCache::Reuse reuse = StaticTextCache::Reuse::Once);
  qreal lineTop(float size, qreal height);

  // `picture` smoothly scaled to `size` (device pixels), made once per picture and size: the
  // list shows few distinct pictures, and scaling one is dearer than a row's texts.
  const QImage& scaled(const QImage& picture, QSize size);

  StaticTextCache& texts() { return texts_; }
  NotationCellPainter& notation() { return notation_; }
  int captionSlot() const { return caption_; }
  int nameSlot() const { return name_; }
  int markSlot() const { return mark_; }
  qreal captionWidth(const QString& caption) { return texts_.width(caption, caption_); }

 private:
  int valueSlot(float size);

  StaticTextCache texts_;
  NotationCellPainter notation_;
  QHash<qint64, QImage> scaled_;
  std::map<float, int> valueSlots_;
  int caption_;
  int name_;
  int mark_;
};

}  // namespace halvorn
