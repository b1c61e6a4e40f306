/*
 * Checks how an image becomes texture memory, without needing a GL context. imageColours
 * classifies the image, decideTextureLayout turns its size, that class and the maximum texture
 * size into dimensions, scale and format, and textureTexels packs the pixels to fit. The layout
 * handed to textureTexels must therefore be made for the same image. Expected bytes are worked out
 * by hand from small images.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <array>
#include <cstdint>
#include <cstring>

#include "graphics/BundleImage.h"
#include "graphics/Texture2D.h"
#include "graphics/TextureLayout.h"

namespace halvorn::graphics {
namespace {

TEST(TextureLayout, RoundsUpToPowersOfTwoAndHalvesPastTheMaximum) {
  // Sides are rounded up first and then halved together until both fit. 8000 by 100 becomes 8192
  // by 128, and two halvings bring it to 2048 by 32 with a scale of 0.25. 300 by 200 becomes 512
  // by 256 and keeps scale 1, since rounding up alone does not change the scale.
  const struct {
    const char* name;
    int width, height;
    ImageColours colours;
    int maxSize;
    unsigned expectedWidth, expectedHeight;
    float expectedScale;
    TexturePixelFormat expectedFormat;
  } cases[] = {
      {"300x200 with alpha", 300, 200, ImageColours::ColourWithAlpha, 4096, 512, 256, 1.0f,
       TexturePixelFormat::RGBA8888},
      {"1x1 stays", 1, 1, ImageColours::OpaqueColour, 4096, 1, 1, 1.0f, TexturePixelFormat::RGB565},
      {"64x64 stays", 64, 64, ImageColours::OpaqueColour, 4096, 64, 64, 1.0f,
       TexturePixelFormat::RGB565},
      {"grey gives alpha", 100, 20, ImageColours::Grey, 4096, 128, 32, 1.0f,
       TexturePixelFormat::A8},
      {"4096x1024 on a 2048 maximum", 4096, 1024, ImageColours::OpaqueColour, 2048, 2048, 512, 0.5f,
       TexturePixelFormat::RGB565},
      {"twice too big", 8000, 100, ImageColours::OpaqueColour, 2048, 2048, 32, 0.25f,
       TexturePixelFormat::RGB565},
  };
  for (const auto& c : cases) {
    const TextureLayout layout = decideTextureLayout(c.width, c.height, c.colours, c.maxSize);
    EXPECT_EQ(layout.width, c.expectedWidth) << c.name;
    EXPECT_EQ(layout.height, c.expectedHeight) << c.name;
    EXPECT_FLOAT_EQ(layout.drawScale, c.expectedScale) << c.name;
    EXPECT_EQ(layout.format, c.expectedFormat) << c.name;
  }
}

TEST(TextureLayout, ZeroSizeIsRefused) {
  EXPECT_THROW(decideTextureLayout(0, 10, ImageColours::OpaqueColour, 4096), TextureError);
  EXPECT_THROW(decideTextureLayout(10, 0, ImageColours::Grey, 4096), TextureError);
  // EXPECT_THROW checks just the type, so the message needs its own try block. FAIL() keeps the
  // test from passing if nothing is thrown.
  try {
    decideTextureLayout(0, 0, ImageColours::Grey, 4096);
    FAIL() << "no exception";
  } catch (const TextureError& error) {
    EXPECT_STREQ(error.what(), "Error initializing texture with zero size.");
  }
}

TEST(TextureLayout, FormatFollowsTheImageFormat) {
  // The pixels of these images are not set, so the answer has to come from the image format.
  EXPECT_EQ(imageColours(QImage(4, 4, QImage::Format_Grayscale8)), ImageColours::Grey);
  EXPECT_EQ(imageColours(QImage(4, 4, QImage::Format_ARGB32)), ImageColours::ColourWithAlpha);
  EXPECT_EQ(imageColours(QImage(4, 4, QImage::Format_RGB32)), ImageColours::OpaqueColour);
}

TEST(TextureTexels, PlaceTheImageInTheTopLeftCornerAndClearTheRest) {
  QImage image(3, 2, QImage::Format_ARGB32);
  image.fill(QColor(255, 0, 0, 255));
  image.setPixelColor(0, 0, QColor(0, 0, 255, 128));
  // The width 3 rounds up to 4 while the height stays 2, which leaves one column of padding at the
  // right.
  const TextureLayout layout = decideTextureLayout(3, 2, ImageColours::ColourWithAlpha, 4096);
  const QByteArray texels = textureTexels(image, layout);
  // Four texels by two rows at four bytes each, 32 bytes, padding included.
  ASSERT_EQ(texels.size(), 4 * 2 * 4);
  auto texel = [&](int x, int y) {
    // Rows are four texels long, the padded width and not the image's 3. Texel (2, 1) starts at
    // byte (1 * 4 + 2) * 4 = 24.
    const auto* p = reinterpret_cast<const unsigned char*>(texels.constData()) + (y * 4 + x) * 4;
    return std::array<int, 4>{p[0], p[1], p[2], p[3]};
  };
  EXPECT_EQ(texel(0, 0)[3], 128);       // the first row in memory is the image's top row
  EXPECT_NEAR(texel(0, 0)[2], 128, 1);  // premultiplied
  EXPECT_EQ((texel(2, 1)), (std::array<int, 4>{255, 0, 0, 255}));
  EXPECT_EQ((texel(3, 0)), (std::array<int, 4>{0, 0, 0, 0}));  // padding column
}

TEST(TextureTexels, OpaqueImagesPackIntoSixteenBitsAndGreyIntoOneByte) {
  QImage colour(1, 1, QImage::Format_RGB32);
  colour.setPixel(0, 0, qRgb(0xFF, 0x80, 0x08));
  const QByteArray packed =
      textureTexels(colour, decideTextureLayout(1, 1, ImageColours::OpaqueColour, 4096));
  ASSERT_EQ(packed.size(), 2);
  std::uint16_t texel = 0;
  // Copying the bytes avoids alignment and aliasing trouble and reads the texel in the machine's
  // own byte order.
  std::memcpy(&texel, packed.constData(), 2);
  // Red and blue keep their top 5 bits and green its top 6: 0xFF >> 3 = 0x1F, 0x80 >> 2 = 0x20 and
  // 0x08 >> 3 = 0x01.
  EXPECT_EQ(texel, (0x1F << 11) | (0x20 << 5) | 0x01);

  QImage grey(2, 1, QImage::Format_Grayscale8);
  grey.setPixelColor(0, 0, QColor(7, 7, 7));
  grey.setPixelColor(1, 0, QColor(200, 200, 200));
  const QByteArray alpha = textureTexels(grey, decideTextureLayout(2, 1, ImageColours::Grey, 4096));
  // QImage pads its scan lines to four bytes, and that padding must not reach the texels: two grey
  // pixels give two bytes.
  ASSERT_EQ(alpha.size(), 2);
  EXPECT_EQ(static_cast<unsigned char>(alpha[0]), 7);
  EXPECT_EQ(static_cast<unsigned char>(alpha[1]), 200);
}

TEST(TextureTexels, AGreyFileWithAlphaGivesAnAlphaTextureOfGreyTimesAlpha) {
  // Two texels: grey 200 at alpha 128, grey 60 opaque.
  const QString path = QStringLiteral(HALVORN_TEST_DATA_DIR "/graphics/grey-with-alpha.png");
  const QImage image = textureImageFromFile(path);
  ASSERT_FALSE(image.isNull());
  // The file counts as grey in spite of its alpha. An A8 texel has room for one value, so the two
  // are multiplied together.
  EXPECT_EQ(imageColours(image), ImageColours::Grey);
  const TextureLayout layout =
      decideTextureLayout(image.width(), image.height(), imageColours(image), 4096);
  EXPECT_EQ(layout.format, TexturePixelFormat::A8);
  const QByteArray texels = textureTexels(image, layout);
  ASSERT_EQ(texels.size(), 2);
  // 200 * 128 / 255 is about 100.4, and the tolerance of 1 allows for rounding. The opaque texel
  // below keeps its 60 exactly.
  EXPECT_NEAR(static_cast<unsigned char>(texels[0]), 100, 1);
  EXPECT_EQ(static_cast<unsigned char>(texels[1]), 60);

  // Colour files keep their colours and alpha; a missing file gives nothing.
  QTemporaryDir folder;
  QImage colour(2, 2, QImage::Format_ARGB32);
  // The alpha of 100 has to survive saving and loading for the file to be classed as colour with
  // alpha.
  colour.fill(QColor(10, 200, 30, 100));
  ASSERT_TRUE(colour.save(folder.filePath("colour.png")));
  EXPECT_EQ(imageColours(textureImageFromFile(folder.filePath("colour.png"))),
            ImageColours::ColourWithAlpha);
  EXPECT_TRUE(textureImageFromFile(folder.filePath("missing.png")).isNull());
}

}  // namespace
}  // namespace halvorn::graphics
