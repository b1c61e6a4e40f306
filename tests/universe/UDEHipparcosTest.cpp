/*
 * Checks the layer of stars and constellation lines in three ways: its opacities as plain numbers
 * for given modes, scales and centres, its drawing by counting lit pixels, and its reading of
 * short or absent data files. Loading is tied to drawing, so a test draws a frame, or calls
 * generateMilkyWay directly, before it looks at the counts. The pixel test keeps one layer
 * throughout, and its later steps rely on options and a pixel count from earlier ones.
 */
#include <QFile>
#include <QTemporaryDir>

#include "LayerFixture.h"
#include "graphics/HalvornSharegroup.h"
#include "graphics/SimpleShaderManager.h"
#include "universe/UDEHipparcos.h"

namespace halvorn::test {
namespace {

using namespace universe;

constexpr gl::Vector3 kSun{0, -8.3f, 0};

TEST(UDEHipparcosFades, StarsFadeWithTheZoomAndLinesWithTheDistanceFromTheSun) {
  struct Case {
    const char* name;
    int mode;
    float scale;
    gl::Vector3 centre;
    bool retina;
    float stars;
    float lines;
  };
  // The star values at 10 and 15 kpc differ by 0.352, which is 2 * log10(1.5): the opacity falls
  // by 2 for each factor of ten in scale and passes zero near 14 kpc. It is capped at 1 for small
  // scales but not held at 0, hence the negative value.
  const Case cases[] = {
      {"Milky Way at 10 kpc", 1, 10, kSun, false, 0.298f, 0.298f * 0.1316f},
      {"beyond about 14 kpc", 1, 15, kSun, false, -0.0542f, -0.0542f * 0.8f},
      {"planetary mode at the Sun", 0, 3, kSun, false, 1, 0.8f},
      {"planetary mode at the Sun, retina", 0, 3, kSun, true, 1, 1},
      {"at the galactic centre", 0, 3, {0, 0, 0}, false, 1, 0.24f},
      {"Milky Way at 1 kpc from the centre", 1, 1, {0, 0, 0}, false, 1, 0.06f},
      {"Milky Way at 1 kpc from the centre, retina", 1, 1, {0, 0, 0}, true, 1, 0.09f},
      {"the sky at the Earth", 3, 2, kSun, false, 1, 0.8f},
  };
  for (const Case& c : cases) {
    UDEHipparcos layer(graphics::DeviceTraits{c.retina, true});
    layer.set_userMode(c.mode);
    layer.set_userScale(c.scale);
    layer.set_userCenterMilkyWay(c.centre);
    EXPECT_NEAR(layer.layerOpacity(), c.stars, 1e-3) << c.name;
    // Lines are compared only while the stars have a positive opacity, so the 15 kpc row checks
    // the star value alone.
    if (c.stars > 0) {
      EXPECT_NEAR(layer.constellationOpacity(), c.lines, 1e-3) << c.name;
    }
  }
}

class UDEHipparcosTest : public LayerTest {
 protected:
  void releaseLayers() override { layer_.reset(); }
  // The sky around the Sun, seen from inside the Solar System.
  QImage skyFrame(int mode) {
    // Mode 1 counts its scale in kiloparsecs, so 0.01 is 10 pc, well inside the range where the
    // stars are opaque.
    setFrame(*layer_, mode, mode == 1 ? 0.01f : 3, kSun);
    return render([&] { layer_->draw(); });
  }
  std::unique_ptr<UDEHipparcos> layer_ =
      std::make_unique<UDEHipparcos>(graphics::DeviceTraits{false, true});
};

TEST_F(UDEHipparcosTest, LoadsTheBundleStarsAndFiguresAtTheFirstDraw) {
  // Both options off: nothing drawn outside the sky at the Earth, but the data is loaded.
  EXPECT_EQ(litPixels(skyFrame(0)), 0);
  EXPECT_TRUE(layer_->isLoaded());
  EXPECT_EQ(layer_->starCount(), 8683);
  // Each of the 742 segments has two end points of its own.
  EXPECT_EQ(layer_->lineVertexCount(), 2 * 742);
  // The sky at the Earth shows the stars whatever the option, and no lines.
  const int starsOnly = litPixels(skyFrame(3));
  EXPECT_GT(starsOnly, 300);

  layer_->setOptionUniverseConstellations(true);
  const QImage withLines = skyFrame(3);
  EXPECT_GT(litPixels(withLines), starsOnly + 300);
  layer_->setOptionUniverseConstellations(false);

  layer_->setOptionUniverseHipparcos(true);
  layer_->setOptionUniverseConstellations(true);
  const QImage sky = skyFrame(0);
  save(sky, "constellations-solar-system.png");
  EXPECT_GT(litPixels(sky), starsOnly + 300);
  // In the Milky Way the stars are points around the Sun: at 10 pc still there...
  EXPECT_GT(litPixels(skyFrame(1)), 300);
  // ...and beyond about 14 kpc gone.
  setFrame(*layer_, 1, 15, kSun);
  EXPECT_EQ(litPixels(render([&] { layer_->draw(); })), 0);

  layer_->didReceiveMemoryWarning();
  EXPECT_FALSE(layer_->isLoaded());
  // The options outlive the memory warning: the next draw reloads the data and shows the sky
  // without setting them again.
  EXPECT_GT(litPixels(skyFrame(0)), starsOnly);
  EXPECT_TRUE(layer_->isLoaded());
}

TEST_F(UDEHipparcosTest, FilesCutShortAreReadAsFarAsWholeRecordsGo) {
  QTemporaryDir bundle;
  ASSERT_TRUE(QDir(bundle.path()).mkpath("data"));
  ASSERT_TRUE(QDir(bundle.path()).mkpath("shaders"));
  // The shader manager below reads from this temporary folder too, so it needs the real shaders
  // beside the made-up data.
  for (const char* file : {"ConstellationPoints.vsh", "ConstellationPoints.fsh",
                           "ConstellationLines.vsh", "ConstellationLines.fsh"}) {
    QFile::copy(QString(HALVORN_BUNDLE_DIR) + "/shaders/" + file,
                bundle.path() + "/shaders/" + file);
  }
  const auto write = [&](const char* name, int bytes) {
    QFile file(bundle.path() + "/data/" + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(bytes, '\0'));
  };
  // A star record takes 16 bytes: 57 bytes hold three, and the last 9 are dropped.
  write("hip.binary", 3 * 16 + 9);
  // A line vertex takes 12 bytes: 40 bytes hold three whole ones, but lines need pairs, so two
  // count.
  write("const.coordinates.3d.binary", 3 * 12 + 4);  // one segment and a half
  graphics::SimpleShaderManager shaders{graphics::BundleFolder(bundle.path())};
  auto layer = std::make_unique<UDEHipparcos>(
      shaders, graphics::HalvornSharegroup::defaultSharegroup(),
      graphics::BundleFolder(bundle.path()), graphics::DeviceTraits{false, true});
  layer->generateMilkyWay();
  EXPECT_EQ(layer->starCount(), 3);
  EXPECT_EQ(layer->lineVertexCount(), 2);

  // No files at all: empty buffers, nothing drawn, no error.
  QTemporaryDir empty;
  // Only the data folder is empty here; the shaders still come from the first one.
  UDEHipparcos none(shaders, graphics::HalvornSharegroup::defaultSharegroup(),
                    graphics::BundleFolder(empty.path()), graphics::DeviceTraits{false, true});
  setFrame(none, 3, 2, kSun);
  EXPECT_EQ(litPixels(render([&] { none.draw(); })), 0);
  EXPECT_EQ(none.starCount(), 0);
  EXPECT_TRUE(none.isLoaded());
}

}  // namespace
}  // namespace halvorn::test
