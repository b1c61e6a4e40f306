/*
 * Checks the galaxy cluster layer from its plain arithmetic up to rendered pictures. The first
 * tests need no drawing: they pin point size and background fade against the scale, and the
 * reading of 28-byte name records. The later ones draw through the fixture and count objects and
 * lit pixels, first with the bundle's data, then with name files written to a temporary folder.
 * Data is loaded on drawing, so counts are read after a draw call, and a memory warning empties
 * them until the next one.
 */
#include <QFile>
#include <QTemporaryDir>
#include <cstring>

#include "LayerFixture.h"
#include "graphics/HalvornSharegroup.h"
#include "graphics/SimpleShaderManager.h"
#include "universe/UDEGalaxyClusters.h"

namespace halvorn::test {
namespace {

using namespace universe;

// Three floats take bytes 0 to 11 and the name bytes 12 to 27. The record starts zero-filled, so a
// name shorter than 16 bytes is ended by a zero, while a longer one is cut at 16 and has none.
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
  // The sizes follow 0.5 / sqrt(scale), doubled for retina: at scale 4 that is 0.25 and 0.5. The
  // background follows (scale - 18) / 4 and is not clamped, so 4 gives -3.5 and 25 gives 1.75.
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
  // These letters directly follow the full name, so a reader running on past 16 bytes would return
  // them too. The data is now 64 bytes, and 64 / 28 rounds down to two whole records.
  data += QByteArray("QRSTUVWX", 8);                 // a part record after it
  const NamedGalaxyRecord first = namedGalaxyRecord(data, 0);
  EXPECT_EQ(first.name, "M 31");
  EXPECT_FLOAT_EQ(first.position.z, 3);
  const NamedGalaxyRecord second = namedGalaxyRecord(data, 1);
  EXPECT_EQ(second.name, "ABCDEFGHIJKLMNOP");
  EXPECT_FLOAT_EQ(second.position.x, 4);
  EXPECT_EQ(wholeRecords(data, kNamedGalaxyBytes), 2u);
}

class UDEGalaxyClustersTest : public LayerTest {
 protected:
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
  const QImage cloud = clusters(0.1f);
  save(cloud, "galaxy-clusters-100mpc.png");
  EXPECT_TRUE(layer_->hasGalaxies());
  EXPECT_EQ(layer_->galaxyCount(), 63708);
  EXPECT_GT(litPixels(cloud, 10), 500);
  EXPECT_FALSE(layer_->hasNamed()) << "labels off: nothing loaded";

  // At 18 Gpc no background; at 25 the sphere fills much of the view.
  const int at18 = litPixels(clusters(18), 10);
  const QImage far = clusters(25);
  save(far, "galaxy-clusters-cmb.png");
  EXPECT_GT(litPixels(far, 10), at18 + 20000);

  // After a memory warning the next frame loads the cloud again.
  layer_->didReceiveMemoryWarning();
  EXPECT_FALSE(layer_->hasGalaxies());
  // Only the loading matters here, so the picture is dropped.
  clusters(0.1f);
  EXPECT_EQ(layer_->galaxyCount(), 63708);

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
  // 56 + 20 = 76 bytes, which still holds just two records, the count expected below.
  nearby += QByteArray(20, 'x');  // less than a record
  for (const auto& [name, data] :
       {std::pair{"galaxy.named", named}, {"galaxy.nearby.named", nearby}}) {
    // The file closes at the end of each turn, which flushes it before the layer reads.
    QFile file(bundle.path() + "/data/" + name + ".binary");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
  }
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

}  // namespace
}  // namespace halvorn::test
