/*
 * Turns an image or a text into a mipmapped ES 1 texture and draws it on one of two quads. Both
 * factories settle a layout, produce texels to match it and hand the pair to upload(), which does
 * the GL work and leaves the texture bound. Both draw calls only choose corners and share
 * drawQuad(), which relies on the caller for matrices, colour and an enabled GL_TEXTURE_2D.
 */
#include "graphics/es1/Es1Texture.h"

#include <GLES/gl.h>

#include "graphics/GraphicsLog.h"
#include "graphics/Texture2D.h"
#include "graphics/es1/Es1Objects.h"

namespace halvorn::graphics::es1 {
namespace {

// The same for both quads: the lower edge takes the texture's last row, so a picture stands
// upright.
constexpr float kCoordinates[] = {0, 1, 1, 1, 0, 0, 1, 0};

int maxTextureSize() {
  GLint size = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
  return size;
}

}  // namespace

std::unique_ptr<Es1Texture> Es1Texture::fromImage(const QImage& image) {
  if (image.isNull()) {
    graphicsLog(QStringLiteral("Image is Null"));
    return nullptr;
  }
  const TextureLayout layout =
      decideTextureLayout(image.width(), image.height(), imageColours(image), maxTextureSize());
  return upload(layout, textureTexels(image, layout));
}

std::unique_ptr<Es1Texture> Es1Texture::fromString(const QString& text, QSizeF box,
                                                   Qt::Alignment alignment, const QString& fontName,
                                                   float fontSize) {
  TextureLayout layout;
  // Fills in `layout` as well as returning the texels, so it has to run before upload() reads the
  // layout.
  const QByteArray texels = textTextureTexels(text, box, alignment, fontName, fontSize, layout);
  return upload(layout, texels);
}

std::unique_ptr<Es1Texture> Es1Texture::upload(const TextureLayout& layout,
                                               const QByteArray& texels) {
  std::unique_ptr<Es1Texture> texture(new Es1Texture());
  texture->width_ = layout.width;
  texture->height_ = layout.height;
  texture->format_ = layout.format;
  // The ratio is that of the whole texture, padding included: a 256 x 128 layout gives 2.
  texture->ratio_ = static_cast<float>(layout.width) / static_cast<float>(layout.height);
  texture->name_ = makeEs1Texture();
  glBindTexture(GL_TEXTURE_2D, texture->name_.name());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Set before the upload, because ES 1 builds the mipmaps when level 0 is specified; the
  // minifying filter above needs them.
  glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
  const auto width = static_cast<GLsizei>(layout.width);
  const auto height = static_cast<GLsizei>(layout.height);
  switch (layout.format) {
    case TexturePixelFormat::A8:
      // Rows are packed tightly: at the default alignment of 4, a row of 2 alpha bytes would be
      // read as 4 and the following rows would shift.
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, width, height, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                   texels.constData());
      break;
    case TexturePixelFormat::RGB565:
      glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5,
                   texels.constData());
      break;
    case TexturePixelFormat::RGBA8888:
    case TexturePixelFormat::Unset:
      glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   texels.constData());
      break;
  }
  // Back to GL's default, which later uploads may count on.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  return texture;
}

void Es1Texture::draw() const {
  // Corners run lower left, lower right, upper left, upper right, the order kCoordinates pairs
  // with and a triangle strip needs.
  const float vertices[] = {0, 0, 0, ratio_, 0, 0, 0, 1, 0, ratio_, 1, 0};
  drawQuad(vertices);
}

void Es1Texture::drawAtCenter() const {
  // Half of the height 1 / ratio: a ratio of 2 gives 0.25, so the quad spans -0.25 to 0.25
  // vertically.
  const float half = 0.5f / ratio_;
  const float vertices[] = {-0.5f, -half, 0, 0.5f, -half, 0, -0.5f, half, 0, 0.5f, half, 0};
  drawQuad(vertices);
}

void Es1Texture::drawQuad(const float* vertices) const {
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glBindTexture(GL_TEXTURE_2D, name_.name());
  // Client memory is read at glDrawArrays, so the caller's array only has to outlive this call;
  // with an array buffer bound, the pointer would be taken as an offset into it.
  glVertexPointer(3, GL_FLOAT, 0, vertices);
  glTexCoordPointer(2, GL_FLOAT, 0, kCoordinates);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace halvorn::graphics::es1
