#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>
#include <memory>

#include "graphics/GLObject.h"
#include "graphics/TextureLayout.h"

namespace halvorn::graphics::es1 {

// A 2-D texture of an ES 1 share group, laid out as the ES 2 textures are (Texture2D: powers of
// two, the image in the top-left corner, automatic mipmaps), with the two quads the
// fixed-function views draw it on. Made with a context current; deleted in that context.
class Es1Texture {
 public:
  // Null, with "Image is Null" logged, for an image without pixels. Leaves the texture bound.
  static std::unique_ptr<Es1Texture> fromImage(const QImage& image);
  // An alpha-only texture of `text` (see graphics::Texture2D::fromString).
  static std::unique_ptr<Es1Texture> fromString(const QString& text, QSizeF box,
                                                Qt::Alignment alignment, const QString& fontName,
                                                float fontSize);

  unsigned name() const { return name_.name(); }
  unsigned pixelsWide() const { return width_; }
  unsigned pixelsHigh() const { return height_; }
  float ratio() const { return ratio_; }
  TexturePixelFormat pixelFormat() const { return format_; }

  // The texture on the quad (0, 0) to (ratio, 1), its last row along the lower edge.
  void draw() const;
  // The texture on the quad of width 1 and height 1 / ratio centred on the origin.
  void drawAtCenter() const;

 private:
  Es1Texture() = default;
  static std::unique_ptr<Es1Texture> upload(const TextureLayout& layout, const QByteArray& texels);
  void drawQuad(const float* vertices) const;

  GLTexture name_;
  unsigned width_ = 0;
  unsigned height_ = 0;
  float ratio_ = 0;
  TexturePixelFormat format_ = TexturePixelFormat::Unset;
};

}  // namespace halvorn::graphics::es1
