/*
 * Loads pictures from disk, either by bundle name or by path for use as a texture. The texture
 * route inspects the PNG header before decoding, because the decoded image no longer tells that
 * the file was grey with alpha, and flattens just that kind to 8-bit grey.
 */
#include "graphics/BundleImage.h"

#include <QFile>

namespace halvorn::graphics {
namespace {

// The colour type in a PNG file's header (the first chunk is always IHDR): 4 is grey with alpha.
constexpr int kPngColourTypeOffset = 25;
constexpr char kPngGreyWithAlpha = 4;

bool isGreyWithAlphaPng(const QByteArray& head) {
  static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
  // The size test comes first, so the index at offset 25 is in range even for a very short file.
  return head.size() > kPngColourTypeOffset && head.startsWith(signature) &&
         head.mid(12, 4) == "IHDR" && head[kPngColourTypeOffset] == kPngGreyWithAlpha;
}

QImage greyOnBlack(const QImage& image) {
  const QImage premultiplied = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QImage grey(image.size(), QImage::Format_Grayscale8);
  grey.setDevicePixelRatio(image.devicePixelRatio());
  for (int y = 0; y < image.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(premultiplied.constScanLine(y));
    uchar* out = grey.scanLine(y);
    // Premultiplying has already scaled the channels by alpha, and equal channels pass through
    // qGray unchanged: grey 200 at alpha 128 gives about 100.
    for (int x = 0; x < image.width(); ++x) out[x] = static_cast<uchar>(qGray(in[x]));
  }
  return grey;
}

}  // namespace

QImage imageFromMainBundleFile(const QString& fileName, const BundleFolder& bundle) {
  const QString path = bundle.pathForFile(fileName);
  return path.isEmpty() ? QImage() : QImage(path);
}

QImage textureImageFromFile(const QString& path) {
  if (path.isEmpty()) return {};
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  // peek leaves the read position at the start, so the load below still sees the whole file.
  const QByteArray head = file.peek(kPngColourTypeOffset + 1);
  QImage image;
  if (!image.load(&file, nullptr)) return {};
  return isGreyWithAlphaPng(head) ? greyOnBlack(image) : image;
}

}  // namespace halvorn::graphics
