#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>
#include <memory>
#include <vector>

#include "graphics/TextureLayout.h"

class QOpenGLContextGroup;

namespace halvorn::graphics {

// One GL texture made from an image, six cube faces or a text, owning its GL name. Made with a
// context current on the calling thread; deleted in that context's share group (when the
// destroying thread has a context of another group current, the name is left alone rather than
// deleting some other texture of that number).
class Texture2D {
 public:
  ~Texture2D();
  Texture2D(const Texture2D&) = delete;
  Texture2D& operator=(const Texture2D&) = delete;

  // A 2-D texture (target GL_TEXTURE_2D) or one face of the cube map bound now (a face target),
  // with the image in the top-left corner. An image without pixels logs "Image is Null" and
  // gives nothing. Leaves a new 2-D texture bound.
  static std::unique_ptr<Texture2D> fromImage(const QImage& image, unsigned target = 0x0DE1);

  // A cube map from six faces (+X, -X, +Y, -Y, +Z, -Z); a face without pixels stays empty.
  // Throws TextureError("Cannot create CubMap. Need 6 faces.") for any other count.
  static std::unique_ptr<Texture2D> cubeMap(const std::vector<QImage>& faces);

  // An alpha-only texture of `text` drawn in white, word-wrapped with `alignment`, in a box of
  // `box` rounded up to powers of two; a null text gives a blank texture.
  static std::unique_ptr<Texture2D> fromString(const QString& text, QSizeF box,
                                               Qt::Alignment alignment, const QString& fontName,
                                               float fontSize);

  unsigned name() const { return name_; }
  unsigned pixelsWide() const { return width_; }
  unsigned pixelsHigh() const { return height_; }
  TexturePixelFormat pixelFormat() const { return format_; }
  float ratio() const { return ratio_; }
  QSizeF contentSize() const { return contentSize_; }
  QString description() const;

 private:
  Texture2D() = default;

  unsigned name_ = 0;
  unsigned width_ = 0;
  unsigned height_ = 0;
  TexturePixelFormat format_ = TexturePixelFormat::Unset;
  float ratio_ = 0;
  QSizeF contentSize_;
  QOpenGLContextGroup* group_ = nullptr;
};

// The texels an image becomes for a layout: rows top-down, the image in the top-left corner,
// the rest zero; 4 bytes (RGBA) per texel, 2 (RGB 5-6-5) or 1 (alpha).
QByteArray textureTexels(const QImage& image, const TextureLayout& layout);

// The alpha texels of `text` drawn as Texture2D::fromString draws it, and their layout. Throws
// TextureError for a box of zero size.
QByteArray textTextureTexels(const QString& text, QSizeF box, Qt::Alignment alignment,
                             const QString& fontName, float fontSize, TextureLayout& layout);

// What the image's format says of its colours.
ImageColours imageColours(const QImage& image);

}  // namespace halvorn::graphics
