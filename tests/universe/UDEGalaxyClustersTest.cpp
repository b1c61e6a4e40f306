/*
 * Exercises the galaxy cluster layer and the microwave background images it is shown with. Scale
 * rules and record parsing are checked directly on numbers and bytes, without drawing. The fixture
 * tests draw whole frames: setFrame gives the layer its mode, scale and centre, and the draw calls
 * themselves load the data, so the counts are read only after a draw. File contents come either
 * from the real bundle, or from a temporary folder where the record counts are known in advance.
 * The last test reads the face images alone and turns colours back into temperatures.
 */
#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "LayerFixture.h"
#include "graphics/HalvornSharegroup.h"
#include "graphics/SimpleShaderManager.h"
#include "universe/UDEGalaxyClusters.h"

namespace halvorn::test {
namespace {

using namespace universe;

// Builds 28 bytes: three floats, then up to 16 bytes of name. The zero fill ends a shorter name; a
// name of 16 bytes or more fills the field and leaves no terminator.
QByteArray namedRecord(float x, float y, float z, const QByteArray& name) {
  QByteArray record(28, '\0');
  const float xyz[3] = {x, y, z};
  std::memcpy(record.data(), xyz, sizeof(xyz));
  std::memcpy(record.data() + 12, name.constData(),
              static_cast<std::size_t>(std::min<qsizetype>(name.size(), 16)));
  return record;
}

TEST(UDEGalaxyClustersScale, PointSizeAndBackgroundFade) {
  struct Case {
    float scale;
    float size;
    float retinaSize;
    float background;
  };
  // The sizes follow 0.5 / sqrt(scale), doubled when the first device flag is set: scale 4 gives
  // 0.25 and 0.5. The background follows (scale - 18) / 4 without clamping, so 4 gives -3.5 and 25
  // gives 1.75.
  const Case cases[] = {
      {4, 0.25f, 0.5f, -3.5f},      {25, 0.1f, 0.2f, 1.75f},   {18, 0.1178f, 0.2357f, 0},
      {20, 0.1118f, 0.2236f, 0.5f}, {22, 0.1066f, 0.2132f, 1},
  };
  for (const Case& c : cases) {
    UDEGalaxyClusters phone(graphics::DeviceTraits{false, false});
    UDEGalaxyClusters retina(graphics::DeviceTraits{true, false});
    phone.set_userScale(c.scale);
    retina.set_userScale(c.scale);
    EXPECT_NEAR(phone.galaxyPointSize(), c.size, 1e-3) << c.scale;
    EXPECT_NEAR(retina.galaxyPointSize(), c.retinaSize, 1e-3) << c.scale;
    EXPECT_NEAR(phone.backgroundAlpha(), c.background, 1e-4) << c.scale;
  }
}

TEST(UDEGalaxyClustersNames, ANameEndsAtItsZeroByteOrAtTheRecordsEnd) {
  QByteArray data = namedRecord(1, 2, 3, "M 31");
  data += namedRecord(4, 5, 6, "ABCDEFGHIJKLMNOP");  // all 16 bytes, no zero byte
  data += QByteArray("QRSTUVWX", 8);                 // a part record after it
  const NamedGalaxyRecord first = namedGalaxyRecord(data, 0);
  EXPECT_EQ(first.name, "M 31");
  EXPECT_FLOAT_EQ(first.position.z, 3);
  const NamedGalaxyRecord second = namedGalaxyRecord(data, 1);
  EXPECT_EQ(second.name, "ABCDEFGHIJKLMNOP");
  EXPECT_FLOAT_EQ(second.position.x, 4);
  // 28 + 28 + 8 = 64 bytes hold two whole records; the last 8 bytes must not count as a third.
  EXPECT_EQ(wholeRecords(data, kNamedGalaxyBytes), 2u);
}

class UDEGalaxyClustersTest : public LayerTest {
 protected:
  // Without this the layer would live until the fixture object is destroyed, which GoogleTest does
  // after TearDown.
  void releaseLayers() override { layer_.reset(); }
  QImage clusters(float scale) {
    setFrame(*layer_, 2, scale, {0, 0, 0});
    return render([&] {
      layer_->draw();
      layer_->drawNamed();
    });
  }
  std::unique_ptr<UDEGalaxyClusters> layer_ =
      std::make_unique<UDEGalaxyClusters>(graphics::DeviceTraits{false, true});
};

TEST_F(UDEGalaxyClustersTest, TheCloudAndTheBackgroundFromTheBundle) {
  // Every 12-byte record of the bundle's file.
  const qint64 records =
      QFileInfo(QStringLiteral(HALVORN_BUNDLE_DIR "/data/galaxy.binary")).size() / 12;
  ASSERT_GT(records, 15000);
  const QImage cloud = clusters(0.1f);
  save(cloud, "galaxy-clusters-100mpc.png");
  EXPECT_TRUE(layer_->hasGalaxies());
  EXPECT_EQ(layer_->galaxyCount(), records);
  EXPECT_GT(litPixels(cloud, 10), 500);
  EXPECT_FALSE(layer_->hasNamed()) << "labels off: nothing loaded";

  // At 18 Gpc no background; at 25 the sphere fills much of the view.
  const int at18 = litPixels(clusters(18), 10);
  // Measured against the frame at 18, where the fade is 0, so that pixels lit by the cloud alone
  // do not pass for background.
  const QImage far = clusters(25);
  save(far, "galaxy-clusters-cmb.png");
  EXPECT_GT(litPixels(far, 10), at18 + 20000);

  // After a memory warning the next frame loads the cloud again.
  layer_->didReceiveMemoryWarning();
  // Has to be checked before the next draw, which loads the cloud again.
  EXPECT_FALSE(layer_->hasGalaxies());
  clusters(0.1f);
  EXPECT_EQ(layer_->galaxyCount(), records);

  // The nearby galaxies in the Milky Way mode.
  setFrame(*layer_, 1, 300, {0, -8.3f, 0});
  const QImage nearby = render([&] { layer_->drawNearby(); });
  EXPECT_GT(layer_->nearbyCount(), 10);
  EXPECT_GT(litPixels(nearby, 10), 50);
}

TEST_F(UDEGalaxyClustersTest, NamesComeFromTheFileOfTheMode) {
  QTemporaryDir bundle;
  ASSERT_TRUE(QDir(bundle.path()).mkpath("data"));
  QByteArray named;
  for (int i = 0; i < 10; ++i) named += namedRecord(0.1f * i, 0, 0, "G" + QByteArray::number(i));
  ASSERT_EQ(named.size(), 280);
  QByteArray nearby = namedRecord(50, 0, 0, "LMC") + namedRecord(60, 0, 0, "SMC");
  nearby += QByteArray(20, 'x');  // less than a record
  for (const auto& [name, data] :
       {std::pair{"galaxy.named", named}, {"galaxy.nearby.named", nearby}}) {
    // Leaving the loop body closes the file, so its bytes are on disk before the layer reads them.
    QFile file(bundle.path() + "/data/" + name + ".binary");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
  }
  // Declared after the temporary folder and so destroyed before it: the folder outlasts the layer
  // that reads from it.
  UDEGalaxyClusters layer(
      graphics::SimpleShaderManager::shared(), graphics::HalvornSharegroup::defaultSharegroup(),
      graphics::BundleFolder(bundle.path()), graphics::DeviceTraits{false, true});
  setFrame(layer, 2, 1, {0, 0, 0});
  layer.drawNamed();
  EXPECT_FALSE(layer.hasNamed()) << "labels off";
  layer.setOptionUniverseLabels(true);
  layer.drawNamed();
  EXPECT_EQ(layer.namedCount(), 10);
  EXPECT_EQ(layer.nearbyNamedCount(), 2);
  layer.didReceiveMemoryWarning();
  EXPECT_EQ(layer.namedCount(), 0);
  EXPECT_FALSE(layer.hasNamed());
  layer.set_userMode(1);
  layer.drawNamed();
  EXPECT_EQ(layer.nearbyNamedCount(), 2);
}

// The bundle's microwave background is the universe's, not our galaxy's: no band of galactic
// latitude on any cube face is hotter on average than the 99th percentile of the sky away from
// the galactic plane. Temperatures are read back through the faces' colour scale.
TEST(MicrowaveBackgroundFaces, NoFaceHoldsABandOfOurGalaxy) {
  struct Stop {
    double t;
    QColor colour;
  };
  const Stop scale[] = {{0.0, {0, 0, 255}},     {0.17, {0, 112, 255}}, {0.33, {0, 221, 255}},
                        {0.5, {255, 237, 217}}, {0.67, {255, 180, 0}}, {0.83, {255, 75, 0}},
                        {1.0, {100, 0, 0}}};
  constexpr int kSteps = 512;
  std::vector<QColor> palette;
  for (int i = 0; i <= kSteps; ++i) {
    const double t = static_cast<double>(i) / kSteps;
    // Finds the segment holding t. Stops must rise and end at 1, or the search runs off the table.
    // For i = 128, t = 0.25 lies between 0.17 and 0.33, f is about 0.5 and the colour is (0, 166,
    // 255).
    int k = 0;
    while (scale[k + 1].t < t) ++k;
    const double f = (t - scale[k].t) / (scale[k + 1].t - scale[k].t);
    const auto mix = [f](int a, int b) { return static_cast<int>(a + f * (b - a)); };
    const QColor& a = scale[k].colour;
    const QColor& b = scale[k + 1].colour;
    palette.emplace_back(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
  }
  const auto temperature = [&palette](QRgb pixel) {
    int best = 0;
    // Larger than any possible distance, 3 * 255 * 255 = 195075, so the first entry is always
    // taken.
    int bestDistance = 1 << 30;
    for (int i = 0; i <= kSteps; ++i) {
      const int dr = qRed(pixel) - palette[i].red(), dg = qGreen(pixel) - palette[i].green(),
                db = qBlue(pixel) - palette[i].blue();
      const int d = dr * dr + dg * dg + db * db;
      if (d < bestDistance) {
        bestDistance = d;
        best = i;
      }
    }
    return static_cast<double>(best) / kSteps;
  };
  // The directions of the faces' pixels in the galactic frame (z towards the galactic pole), as
  // the cube map lays them out.
  const auto latitude = [](int face, double sc, double tc) {
    // sc and tc run from -1 to 1 across a face, tc downwards. These vectors are not of unit
    // length, hence the division below: the middle of face 4 gives 90 degrees, its corners about
    // 35.
    const double directions[6][3] = {{1, -tc, -sc}, {-1, -tc, sc}, {sc, 1, tc},
                                     {sc, -1, -tc}, {sc, -tc, 1},  {-sc, -tc, -1}};
    const double* d = directions[face];
    return std::asin(d[2] / std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2])) * 180 / M_PI;
  };
  constexpr int kBandDegrees = 3;
  struct Band {
    double sum = 0;
    int count = 0;
  };
  std::vector<std::vector<Band>> bands(6, std::vector<Band>(180 / kBandDegrees));
  std::vector<double> quiet;
  for (int face = 0; face < 6; ++face) {
    const QImage image(
        QStringLiteral(HALVORN_BUNDLE_DIR "/textures/%1_cmb_planck_256.png").arg(face));
    ASSERT_EQ(image.size(), QSize(256, 256)) << face;
    for (int y = 0; y < 256; ++y) {
      for (int x = 0; x < 256; ++x) {
        // Samples pixel centres: x = 0 gives -0.996 and x = 255 gives 0.996.
        const double b = latitude(face, (x + 0.5) / 128 - 1, (y + 0.5) / 128 - 1);
        const double t = temperature(image.pixel(x, y));
        // Latitude 4.2 becomes 94, then band 31, which covers 3 to 6 degrees. The cap at 179 keeps
        // latitude 90 inside the last of the 60 bands.
        Band& band = bands[face][std::min(179, static_cast<int>(b + 90)) / kBandDegrees];
        band.sum += t;
        ++band.count;
        // Pooled over all six faces, so each face is held to the same limit.
        if (std::abs(b) > 30) quiet.push_back(t);
      }
    }
  }
  std::sort(quiet.begin(), quiet.end());
  const double p99 = quiet[quiet.size() * 99 / 100];
  for (int face = 0; face < 6; ++face) {
    for (std::size_t i = 0; i < bands[face].size(); ++i) {
      const Band& band = bands[face][i];
      // Bands a face barely touches have too few pixels for a steady mean, and those it misses
      // would divide by zero.
      if (band.count < 200) continue;
      // A mean is compared with a percentile of single pixels: scattered hot spots average out,
      // while a band that is hot along its length does not.
      EXPECT_LT(band.sum / band.count, p99)
          << "face " << face << ", latitudes from " << static_cast<int>(i) * kBandDegrees - 90;
    }
  }
}

}  // namespace
}  // namespace halvorn::test
