/*
 * Checks how the pictures of planets, satellites and stars are chosen, read and tinted. The tint
 * tests call imageWithOverlayColor directly on drawn pictures and compare single pixels. The
 * fixture tests save small discs under the names the choosing functions ask for, and each test
 * then makes its own cache over that folder and passes it to the object_images functions. The last
 * test turns to the shared cache and the real pictures.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>

#include "catalogue/NumberFormat.h"
#include "catalogue/Planet.h"
#include "catalogue/Satellite.h"
#include "catalogue/Star.h"
#include "platform/ObjectImages.h"
#include "support/MemoryEnvironment.h"

namespace halvorn {
namespace {

// Fills the four places after the first number in the five-part values given to setMass and
// setTemperature below.
const float n = kFloatNaN;

// A grey disc on a transparent square, with a soft edge.
QImage disc(int size) {
  // A new QImage has undefined pixels, so the transparent fill must come before any painting; the
  // corner checks depend on it.
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(200, 200, 200));
  // The disc covers 20 to 80 percent of each side. At size 64 that is 12.8 to 51.2, so (32, 32)
  // lies inside and (32, 2) outside; at size 32 it is 6.4 to 25.6, with (16, 16) inside.
  painter.drawEllipse(QRectF(size * 0.2, size * 0.2, size * 0.6, size * 0.6));
  return image;
}

TEST(ImageWithOverlayColor, TintsInsideTheShapeOnly) {
  const QImage source = disc(64);
  const QImage tinted = imageWithOverlayColor(source, QColor::fromRgbF(1.f, 0.5f, 0.1f));
  ASSERT_EQ(tinted.size(), source.size());
  // Outside the shape: still fully transparent, although the multiply pass filled everything.
  for (const QPoint corner :
       {QPoint(0, 0), QPoint(63, 0), QPoint(0, 63), QPoint(63, 63), QPoint(32, 2), QPoint(2, 32)}) {
    EXPECT_EQ(qAlpha(tinted.pixel(corner)), 0) << corner.x() << "," << corner.y();
  }
  // Inside: opaque and orange.
  const QRgb centre = tinted.pixel(32, 32);
  EXPECT_EQ(qAlpha(centre), 255);
  // The source is grey with three equal channels, so this order comes from the tint alone: 1 over
  // 0.5 over 0.1.
  EXPECT_GT(qRed(centre), qGreen(centre));
  EXPECT_GT(qGreen(centre), qBlue(centre));
  // The soft edge keeps the picture's own alpha.
  for (int x = 0; x < 64; ++x) {
    // Row 32 crosses the disc through its middle and so meets both soft edges. One step of alpha
    // is allowed for rounding.
    ASSERT_LE(qAlpha(tinted.pixel(x, 32)), qAlpha(source.pixel(x, 32)) + 1) << x;
  }
}

TEST(ImageWithOverlayColor, TheLastPassAddsFourTenthsOfThePicture) {
  // Grey 200 (0.784), orange tint (1, 0.5, 0.1): hue and saturation at brightness 0.8 give the fill
  // (0.8, 0.4, 0.08). Drawn at 0.6: 0.471 with alpha 0.6; multiplied: fill × (0.471 + 0.4) =
  // (0.697, 0.348, 0.070); plus 0.4 × 0.784 = 0.314: (1, 0.662, 0.383).
  QImage grey(8, 8, QImage::Format_ARGB32_Premultiplied);
  grey.fill(QColor(200, 200, 200));
  const QRgb tinted = imageWithOverlayColor(grey, QColor::fromRgbF(1.f, 0.5f, 0.1f)).pixel(4, 4);
  EXPECT_EQ(qAlpha(tinted), 255);
  // Red adds up to 0.697 + 0.314 = 1.011 and is cut at full, hence exactly 255. Green is 0.662 ×
  // 255 = 168.8 and blue 0.383 × 255 = 97.7, with two steps left for the rounding of the passes.
  EXPECT_EQ(qRed(tinted), 255);
  EXPECT_NEAR(qGreen(tinted), 169, 2);
  EXPECT_NEAR(qBlue(tinted), 98, 2);
}

TEST(ImageWithOverlayColor, KeepsTheScaleAndRefusesNothingButNull) {
  QImage source = disc(64);
  // At ratio 2 a painter counts this picture as 32 by 32 units, while size() and pixel() still
  // count 64 pixels. A tint that mixed the two would change the size or miss part of the picture.
  source.setDevicePixelRatio(2.0);
  const QImage tinted = imageWithOverlayColor(source, Qt::blue);
  EXPECT_EQ(tinted.devicePixelRatio(), 2.0);
  EXPECT_EQ(tinted.size(), QSize(64, 64));
  EXPECT_EQ(qAlpha(tinted.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(tinted.pixel(32, 32)), 255);
  EXPECT_TRUE(imageWithOverlayColor(QImage(), Qt::blue).isNull());
}

class ObjectImagesTest : public testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test works on a folder that
    // is missing or half filled.
    ASSERT_TRUE(folder_.isValid());
    for (const char* name :
         {"sMoon.png", "sTitan.png", "terrestrial1.png", "ssearth.png", "hueblob128.png"}) {
      ASSERT_TRUE(disc(32).save(folder_.filePath(name)));
    }
  }
  QTemporaryDir folder_;
};

TEST_F(ObjectImagesTest, NamedCacheReadsOnceAndStaysInsideItsFolder) {
  NamedImageCache cache(folder_.path());
  EXPECT_FALSE(cache.image("ssearth").isNull());
  EXPECT_FALSE(cache.image("ssearth.png").isNull());
  // With the file gone, only the picture already held by the cache can answer the next call.
  QFile::remove(folder_.filePath("ssearth.png"));
  EXPECT_FALSE(cache.image("ssearth").isNull());  // kept
  EXPECT_TRUE(cache.image("ssmars").isNull());
  // The file really exists one level above the folder, so the null image below means that the name
  // was refused and not that nothing was there. The temporary folder does not remove it, which is
  // why the test does so at its end.
  ASSERT_TRUE(disc(8).save(QDir(folder_.path()).filePath("../outside.png")));
  EXPECT_TRUE(cache.image("../outside.png").isNull());
  EXPECT_TRUE(cache.image("").isNull());
  QFile::remove(QDir(folder_.path()).filePath("../outside.png"));
}

TEST_F(ObjectImagesTest, PlanetAndSatellitePictures) {
  NamedImageCache cache(folder_.path());
  Planet planet;
  // Of the planet pictures the folder holds only terrestrial1 and ssearth, so another choice for
  // this mass and period would give a null image. The chosen name is also written back into the
  // planet, without an extension, whereas satellites keep the ".png".
  planet.setMass({0.005f, n, n, n, n});
  planet.setPeriod({10, kDoubleNaN, kDoubleNaN, kDoubleNaN, kDoubleNaN});
  EXPECT_FALSE(object_images::getImage(planet, cache).isNull());
  EXPECT_EQ(planet.image(), "terrestrial1");

  Planet earth;
  earth.setIdentifierEnglish("Earth");
  EXPECT_FALSE(object_images::loadImage(earth, cache).isNull());
  EXPECT_EQ(earth.image(), "ssearth");

  Satellite titan;
  titan.setIdentifierEnglish("Titan");
  EXPECT_FALSE(object_images::getImage(titan, cache).isNull());
  EXPECT_EQ(titan.image(), "sTitan.png");
  Satellite other;
  // A satellite with no picture of its own gets the general moon picture.
  other.setIdentifierEnglish("Kerberos");
  EXPECT_FALSE(object_images::getImage(other, cache).isNull());
  EXPECT_EQ(other.image(), "sMoon.png");
}

TEST_F(ObjectImagesTest, StarPicturesTakeTheStarsColour) {
  NamedImageCache cache(folder_.path());
  const DirectoryFolders bundle("", HALVORN_BUNDLE_DIR);
  const NumberFormat format(NumberFormatContext{.folders = &bundle});  // the bundle's star colours
  Star cool;
  cool.setTemperature({3000.f, n, n, n, n});
  Star hot;
  hot.setTemperature({30000.f, n, n, n, n});
  // The saved disc is grey, so a difference between red and blue at its centre comes from the
  // star's colour: towards red at 3000, towards blue at 30000.
  const QRgb c =
      object_images::getImageWithName(cool, "hueblob128.png", format, cache).pixel(16, 16);
  const QRgb h =
      object_images::getImageWithName(hot, "hueblob128.png", format, cache).pixel(16, 16);
  EXPECT_GT(qRed(c) - qBlue(c), 20);
  EXPECT_GT(qBlue(h) - qRed(h), 10);
  // The ray pictures use the colour at half alpha: a paler tint.
  const QRgb rays =
      object_images::getImageRaysWithName(cool, "hueblob128.png", format, cache).pixel(16, 16);
  // The star and the file are the same as for the first picture, so only the weaker colour can
  // narrow the gap between red and blue.
  EXPECT_LT(qRed(rays) - qBlue(rays), qRed(c) - qBlue(c));
  EXPECT_TRUE(object_images::getImageWithName(cool, "nothing.png", format, cache).isNull());
}

TEST(BundleImages, EveryPictureTheChoiceCanNameIsInTheBundle) {
  NamedImageCache& cache = NamedImageCache::shared();
  for (const char* name :
       {"ssmercury",       "ssvenus",         "ssearth",        "ssmars",         "ssjupiter",
        "sssaturn",        "ssuranus",        "ssneptune",      "sspluto",        "subterrestrial1",
        "subterrestrial2", "subterrestrial3", "terrestrial1",   "terrestrial2",   "terrestrial3",
        "terrestrial4",    "earth1",          "jupiter1",       "jupiter3",       "jupiter4",
        "sMoon.png",       "hueblob128.png",  "hueblob256.png", "huestar128.png", "huestar256.png",
        "huestar1024.png"}) {
    SCOPED_TRACE(name);
    const QImage image = cache.image(name);
    // A null image has no pixel to read, so the case must stop here.
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.hasAlphaChannel());
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);  // round pictures on a clear square
    EXPECT_EQ(image.width(), image.height());
  }
}

}  // namespace
}  // namespace halvorn
