/*
 * Checks what Texture2D builds from images, strings and cube map faces by reading the GL state and
 * the texels back. The tests run in the fixture from GLTestSupport.h, which gives them `gl()` and
 * `countLogged()`. Most make a texture through a static factory, compare its reported size and
 * format, then read it back by name with `test::readTexture`.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "GLReadback.h"
#include "GLTestSupport.h"
#include "graphics/GLFunctions.h"
#include "graphics/Texture2D.h"

namespace halvorn::graphics {
namespace {

using TextureTest = test::GLTest;

// Each side is rounded up to a power of two by itself: 300 becomes 512 and 200 becomes 256. The
// expected ratio, 512 / 256 = 2, is therefore that of the texture and not the 1.5 of the image.
TEST_F(TextureTest, AColourImageWithAlphaFillsTheTopLeftCornerOfAPowerOfTwoTexture) {
  QImage image(300, 200, QImage::Format_ARGB32);
  image.fill(QColor(0, 255, 0, 255));
  image.setPixelColor(0, 0, QColor(255, 0, 0, 255));
  auto texture = Texture2D::fromImage(image);
  ASSERT_NE(texture, nullptr);
  EXPECT_NE(texture->name(), 0u);
  EXPECT_EQ(texture->pixelsWide(), 512u);
  EXPECT_EQ(texture->pixelsHigh(), 256u);
  EXPECT_FLOAT_EQ(texture->ratio(), 2.0f);
  EXPECT_EQ(texture->pixelFormat(), TexturePixelFormat::RGBA8888);
  // The new texture is expected to be still bound when the factory returns.
  GLint bound = 0;
  gl().glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(static_cast<unsigned>(bound), texture->name());

  const QImage texels = test::readTexture(texture->name(), 512, 256);
  EXPECT_EQ(texels.pixelColor(0, 0), QColor(255, 0, 0, 255));  // texel row 0 is the image's top
  // The image's last pixel is (299, 199), so column 300 and row 200 below are the first texels
  // outside it.
  EXPECT_EQ(texels.pixelColor(299, 199), QColor(0, 255, 0, 255));
  EXPECT_EQ(texels.pixelColor(300, 10).alpha(), 0);  // the rest is transparent black
  EXPECT_EQ(texels.pixelColor(10, 200).alpha(), 0);
  EXPECT_TRUE(texture->description().contains(QStringLiteral("Dimensions = 512x256")));
}

// An image without alpha gives RGB565 and a greyscale one gives A8. A side of 1 is already a power
// of two and stays 1.
TEST_F(TextureTest, FormatsFollowTheImage) {
  QImage opaque(64, 64, QImage::Format_RGB32);
  opaque.fill(Qt::blue);
  EXPECT_EQ(Texture2D::fromImage(opaque)->pixelFormat(), TexturePixelFormat::RGB565);
  QImage grey(1, 1, QImage::Format_Grayscale8);
  grey.fill(QColor(90, 90, 90));
  auto alpha = Texture2D::fromImage(grey);
  EXPECT_EQ(alpha->pixelFormat(), TexturePixelFormat::A8);
  EXPECT_EQ(alpha->pixelsWide(), 1u);
  const QImage texels = test::readTexture(alpha->name(), 1, 1);
  EXPECT_EQ(texels.pixelColor(0, 0).alpha(), 90);  // grey values become the alpha
}

TEST_F(TextureTest, AnImageWithoutPixelsGivesNoTexture) {
  EXPECT_EQ(Texture2D::fromImage(QImage()), nullptr);
  EXPECT_EQ(countLogged("Image is Null"), 1);
}

// The 100 x 20 box becomes 128 x 32. Glyph shapes depend on the installed font, so the test only
// asks for more than 20 texels above half alpha.
TEST_F(TextureTest, TextTexturesAreAlphaOnlyInTheRoundedBox) {
  auto text = Texture2D::fromString("Kepler-22", QSizeF(100, 20), Qt::AlignLeft, "Helvetica", 16);
  EXPECT_EQ(text->pixelsWide(), 128u);
  EXPECT_EQ(text->pixelsHigh(), 32u);
  EXPECT_EQ(text->pixelFormat(), TexturePixelFormat::A8);
  const QImage drawn = test::readTexture(text->name(), 128, 32);
  int inked = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 128; ++x) inked += drawn.pixelColor(x, y).alpha() > 128;
  EXPECT_GT(inked, 20);

  // An empty string still yields a texture of the full box, with every texel clear.
  auto blank = Texture2D::fromString(QString(), QSizeF(256, 32), Qt::AlignLeft, "Helvetica", 16);
  EXPECT_EQ(blank->pixelsWide(), 256u);
  const QImage empty = test::readTexture(blank->name(), 256, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 256; ++x) ASSERT_EQ(empty.pixelColor(x, y).alpha(), 0);
}

TEST_F(TextureTest, ACubeMapNeedsSixFacesAndKeepsEmptyFaces) {
  std::vector<QImage> five(5, QImage(4, 4, QImage::Format_RGB32));
  try {
    Texture2D::cubeMap(five);
    // FAIL() returns from the test instead of throwing a TextureError, so the handler below can't
    // swallow it.
    FAIL() << "five faces accepted";
  } catch (const TextureError& error) {
    EXPECT_STREQ(error.what(), "Cannot create CubMap. Need 6 faces.");
  }
  std::vector<QImage> faces(6, QImage(8, 8, QImage::Format_RGB32));
  for (auto& face : faces) face.fill(Qt::white);
  // One null face among six is logged once and doesn't stop the cube from being made.
  faces[3] = QImage();
  auto cube = Texture2D::cubeMap(faces);
  ASSERT_NE(cube, nullptr);
  EXPECT_NE(cube->name(), 0u);
  EXPECT_EQ(cube->pixelsWide(), 8u);
  EXPECT_EQ(cube->pixelFormat(), TexturePixelFormat::Unset);
  EXPECT_EQ(cube->ratio(), 0.0f);
  EXPECT_EQ(countLogged("Image is Null"), 1);
}

TEST_F(TextureTest, ReleasingATextureDeletesItsName) {
  QImage image(2, 2, QImage::Format_RGB32);
  image.fill(Qt::red);
  auto texture = Texture2D::fromImage(image);
  const unsigned name = texture->name();
  // GL counts a generated name as a texture only once it has been bound, so this also shows that
  // the factory bound it.
  EXPECT_TRUE(gl().glIsTexture(name));
  texture.reset();
  EXPECT_FALSE(gl().glIsTexture(name));
}

}  // namespace
}  // namespace halvorn::graphics
