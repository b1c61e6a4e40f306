#include "platform/layers/ScaledPictureCache.h"

#include <QPainter>
#include <cstddef>
#include <deque>

namespace halvorn::layers {

namespace {

// The copies kept at most, in bytes: a few star pictures of the largest views.
constexpr qsizetype kMostBytes = 16 * 1024 * 1024;

struct Kept {
  qint64 key;
  QSize size;
  QImage picture;
};

}  // namespace

const QImage& ScaledPictureCache::scaled(const QImage& picture, QSize size) {
  static std::deque<Kept> kept;
  for (const Kept& entry : kept) {
    if (entry.key == picture.cacheKey() && entry.size == size) {
      return entry.picture;
    }
  }
  QImage scaledPicture(size, QImage::Format_ARGB32_Premultiplied);
  scaledPicture.fill(Qt::transparent);
  {
    QPainter painter(&scaledPicture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(QRectF(scaledPicture.rect()), picture, QRectF(picture.rect()));
  }
  qsizetype bytes = scaledPicture.sizeInBytes();
  for (const Kept& entry : kept) {
    bytes += entry.picture.sizeInBytes();
  }
  while (!kept.empty() && bytes > kMostBytes) {
    bytes -= kept.front().picture.sizeInBytes();
    kept.pop_front();
  }
  kept.push_back({picture.cacheKey(), size, std::move(scaledPicture)});
  return kept.back().picture;
}

}  // namespace halvorn::layers
