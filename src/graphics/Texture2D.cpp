/*
 * Turns images and text into GL textures. An image first gets a layout (size, format, drawing
 * scale), is then repacked in memory into rows without padding, and is finally uploaded and
 * mipmapped; text joins the same path after being painted on a canvas. The cube map factory sends
 * its faces back through the image factory, which writes them into the cube map bound at that
 * moment. The factories need a current GL context, and the textures they name are left bound.
 */
#include "graphics/Texture2D.h"

#include <QFont>
#include <QOpenGLContext>
#include <QPainter>
#include <QTextOption>
#include <cstring>

#include "graphics/GLFunctions.h"
#include "graphics/GraphicsLog.h"
#include "graphics/NamedFont.h"

namespace halvorn::graphics {
namespace {

// GL numbers the six face targets consecutively, so a range test covers them; cubeMap() relies on
// the same order when it adds a face index.
bool isFaceTarget(unsigned target) {
  return target >= GL_TEXTURE_CUBE_MAP_POSITIVE_X && target <= GL_TEXTURE_CUBE_MAP_NEGATIVE_Z;
}

// Acts on whatever texture is bound to GL_TEXTURE_2D. The minifying filter reads mipmap levels, so
// the caller has to run glGenerateMipmap after its upload, or the texture stays incomplete.
void setTwoDimensionalParameters() {
  auto& f = gl();
  f.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  f.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  f.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  f.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

void upload(unsigned target, const TextureLayout& layout, const QByteArray& texels) {
  auto& f = gl();
  const auto width = static_cast<GLsizei>(layout.width);
  const auto height = static_cast<GLsizei>(layout.height);
  switch (layout.format) {
    case TexturePixelFormat::A8:
      // Rows carry no padding, so the alignment must not exceed the texel size. With an alignment
      // of 4, a row 2 texels wide would be read as 4 bytes and the later rows would shift.
      f.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      f.glTexImage2D(target, 0, GL_ALPHA, width, height, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                     texels.constData());
      break;
    case TexturePixelFormat::RGB565:
      f.glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
      f.glTexImage2D(target, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5,
                     texels.constData());
      break;
    case TexturePixelFormat::RGBA8888:
    // Unset is packed as 4 bytes per texel by the default branch of textureTexels(), so it has to
    // be uploaded as RGBA too.
    case TexturePixelFormat::Unset:
      f.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
      f.glTexImage2D(target, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texels.constData());
      break;
  }
  // Unpack alignment is context state, so GL's initial value of 4 is put back for other uploads.
  f.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

int maxTextureSize() {
  GLint size = 0;
  gl().glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
  return size;
}

}  // namespace

ImageColours imageColours(const QImage& image) {
  switch (image.format()) {
    case QImage::Format_Grayscale8:
    case QImage::Format_Grayscale16:
    // Has to be caught before the default branch: hasAlphaChannel() is true for Alpha8, which
    // would make it a colour image.
    case QImage::Format_Alpha8:
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
      return ImageColours::Grey;
    default:
      return image.hasAlphaChannel() ? ImageColours::ColourWithAlpha : ImageColours::OpaqueColour;
  }
}

QByteArray textureTexels(const QImage& image, const TextureLayout& layout) {
  QImage source = image;
  if (layout.drawScale != 1.0f) {
    // The product is truncated, then held at 1 or more, because scaling to a zero size yields a
    // null image. A 4096 x 3 image at scale 0.25 becomes 1024 x 1, not 1024 x 0.
    const int width = std::max(1, static_cast<int>(image.width() * layout.drawScale));
    const int height = std::max(1, static_cast<int>(image.height() * layout.drawScale));
    source = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  // Asked of the original image, since smooth scaling may return another format. It decides
  // whether the single byte holds the image's alpha or its grey level.
  const bool alphaImage = image.format() == QImage::Format_Alpha8;
  int bytesPerTexel = 4;
  switch (layout.format) {
    case TexturePixelFormat::A8:
      bytesPerTexel = 1;
      source =
          source.convertToFormat(alphaImage ? QImage::Format_Alpha8 : QImage::Format_Grayscale8);
      break;
    case TexturePixelFormat::RGB565:
      bytesPerTexel = 2;
      source = source.convertToFormat(QImage::Format_RGBX8888);
      break;
    default:
      source = source.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
      break;
  }
  // The cast comes first so that the product is computed in qsizetype; in 32-bit unsigned
  // arithmetic 32768 x 32768 x 4 would wrap to 0.
  QByteArray texels(static_cast<qsizetype>(layout.width) * layout.height * bytesPerTexel, '\0');
  const int rows = std::min<int>(source.height(), static_cast<int>(layout.height));
  const int columns = std::min<int>(source.width(), static_cast<int>(layout.width));
  for (int y = 0; y < rows; ++y) {
    const uchar* in = source.constScanLine(y);
    char* out = texels.data() + static_cast<qsizetype>(y) * layout.width * bytesPerTexel;
    if (layout.format == TexturePixelFormat::RGB565) {
      for (int x = 0; x < columns; ++x) {
        const uchar* p = in + x * 4;
        // Keeps the top 5, 6 and 5 bits of red, green and blue. For (255, 128, 0) that is 31 << 11
        // | 32 << 5 | 0 = 0xFC00, stored in native byte order as GL expects.
        const auto texel =
            static_cast<std::uint16_t>(((p[0] >> 3) << 11) | ((p[1] >> 2) << 5) | (p[2] >> 3));
        std::memcpy(out + x * 2, &texel, 2);
      }
    } else {
      // Copied row by row because the strides differ: QImage pads its lines to 4 bytes, so a
      // 9-pixel alpha image has 12-byte lines, while its 16-texel texture row has 16.
      std::memcpy(out, in, static_cast<std::size_t>(columns) * bytesPerTexel);
    }
  }
  return texels;
}

Texture2D::~Texture2D() {
  QOpenGLContext* current = QOpenGLContext::currentContext();
  // Objects made for a cube map face keep name 0 and so delete nothing; the cube map owns those
  // pixels.
  if (name_ != 0 && current != nullptr && current->shareGroup() == group_) {
    gl().glDeleteTextures(1, &name_);
  }
}

std::unique_ptr<Texture2D> Texture2D::fromImage(const QImage& image, unsigned target) {
  if (image.isNull()) {
    graphicsLog(QStringLiteral("Image is Null"));
    return nullptr;
  }
  const TextureLayout layout =
      decideTextureLayout(image.width(), image.height(), imageColours(image), maxTextureSize());
  // Layout and texels are ready before a GL name exists, so an exception up to here leaves no
  // texture behind.
  const QByteArray texels = textureTexels(image, layout);

  std::unique_ptr<Texture2D> texture(new Texture2D());
  texture->group_ = QOpenGLContext::currentContext()->shareGroup();
  texture->width_ = layout.width;
  texture->height_ = layout.height;
  texture->format_ = layout.format;
  // Ratio of the texture, not of the image: 300 x 200 pixels rounded up to 512 x 256 give 2.0.
  texture->ratio_ = static_cast<float>(layout.width) / static_cast<float>(layout.height);
  auto& f = gl();
  // A face is written into the cube map the caller has bound. The result has no GL name and merely
  // reports size and format.
  if (isFaceTarget(target)) {
    upload(target, layout, texels);
    return texture;
  }
  f.glGenTextures(1, &texture->name_);
  f.glBindTexture(GL_TEXTURE_2D, texture->name_);
  setTwoDimensionalParameters();
  upload(GL_TEXTURE_2D, layout, texels);
  f.glGenerateMipmap(GL_TEXTURE_2D);
  return texture;
}

std::unique_ptr<Texture2D> Texture2D::cubeMap(const std::vector<QImage>& faces) {
  if (faces.size() != 6) throw TextureError("Cannot create CubMap. Need 6 faces.");
  std::unique_ptr<Texture2D> texture(new Texture2D());
  texture->group_ = QOpenGLContext::currentContext()->shareGroup();
  auto& f = gl();
  f.glGenTextures(1, &texture->name_);
  // Must stay bound through the loop, since fromImage() uploads each face to the current cube map
  // binding.
  f.glBindTexture(GL_TEXTURE_CUBE_MAP, texture->name_);
  for (unsigned face = 0; face < 6; ++face) {
    auto faceTexture = fromImage(faces[face], GL_TEXTURE_CUBE_MAP_POSITIVE_X + face);
    if (faceTexture) {
      // The last face with pixels sets the reported size. Format and ratio keep their defaults,
      // Unset and 0.
      texture->width_ = faceTexture->width_;
      texture->height_ = faceTexture->height_;
    }
  }
  f.glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  f.glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  f.glGenerateMipmap(GL_TEXTURE_CUBE_MAP);
  return texture;
}

QByteArray textTextureTexels(const QString& text, QSizeF box, Qt::Alignment alignment,
                             const QString& fontName, float fontSize, TextureLayout& layout) {
  layout = TextureLayout{};
  layout.format = TexturePixelFormat::A8;
  // Fractions are dropped before rounding up: a width of 100.7 becomes 100, then 128. Negative and
  // NaN widths fail the comparison and count as 0.
  layout.width = roundUpToPowerOfTwo(box.width() > 0 ? static_cast<unsigned>(box.width()) : 0);
  layout.height = roundUpToPowerOfTwo(box.height() > 0 ? static_cast<unsigned>(box.height()) : 0);
  if (layout.width == 0 || layout.height == 0) {
    throw TextureError("Error initializing texture with zero size.");
  }
  // Drawn white on black in colour, then the red channel becomes the alpha texels.
  QImage canvas(static_cast<int>(layout.width), static_cast<int>(layout.height),
                QImage::Format_RGB32);
  canvas.fill(Qt::black);
  if (!text.isNull()) {
    QPainter painter(&canvas);
    painter.setFont(namedFont(fontName, fontSize));
    painter.setPen(Qt::white);
    // Starts half a font size above the middle of the box, so a line at the top of the rectangle
    // is roughly centred. With height 64 and font size 16 the top is 24, and wrapped lines run
    // downwards from there.
    const QRectF rect(0, box.height() / 2 - fontSize / 2, box.width(), box.height());
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WordWrap);
    painter.drawText(rect, text, option);
  }
  QByteArray texels(static_cast<qsizetype>(layout.width) * layout.height, '\0');
  for (int y = 0; y < canvas.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
    for (int x = 0; x < canvas.width(); ++x) {
      // White text makes red equal to glyph coverage, so smoothed edges become partial alpha.
      texels[static_cast<qsizetype>(y) * layout.width + x] = static_cast<char>(qRed(row[x]));
    }
  }
  return texels;
}

std::unique_ptr<Texture2D> Texture2D::fromString(const QString& text, QSizeF box,
                                                 Qt::Alignment alignment, const QString& fontName,
                                                 float fontSize) {
  TextureLayout layout;
  // Throws for a zero-sized box before any GL name is generated.
  const QByteArray texels = textTextureTexels(text, box, alignment, fontName, fontSize, layout);
  std::unique_ptr<Texture2D> texture(new Texture2D());
  texture->group_ = QOpenGLContext::currentContext()->shareGroup();
  texture->width_ = layout.width;
  texture->height_ = layout.height;
  texture->format_ = TexturePixelFormat::A8;
  texture->ratio_ = static_cast<float>(layout.width) / static_cast<float>(layout.height);
  auto& f = gl();
  f.glGenTextures(1, &texture->name_);
  f.glBindTexture(GL_TEXTURE_2D, texture->name_);
  setTwoDimensionalParameters();
  upload(GL_TEXTURE_2D, layout, texels);
  f.glGenerateMipmap(GL_TEXTURE_2D);
  return texture;
}

QString Texture2D::description() const {
  // Eight is a minimum width for the hexadecimal address; longer ones are printed whole.
  return QStringLiteral("<Texture2D = %1 | Name = %2 | Dimensions = %3x%4 >")
      .arg(reinterpret_cast<quintptr>(this), 8, 16, QLatin1Char('0'))
      .arg(name_)
      .arg(width_)
      .arg(height_);
}

}  // namespace halvorn::graphics
