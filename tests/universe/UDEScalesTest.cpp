#include <QStringList>
#include <cmath>

#include "LayerFixture.h"
#include "graphics/HalvornSharegroup.h"
#include "support/EventsUntil.h"
#include "universe/UDEScales.h"

namespace halvorn::test {
namespace {

using namespace universe;

constexpr graphics::DeviceTraits kPhone{false, false};
constexpr graphics::DeviceTraits kTablet{false, true};

struct RingCase {
  const char* name;
  int mode;
  float scale;
  bool lightyears;
  float minimum;
  QStringList expected;  // "key alpha" of each ring drawn, inside out
};

QStringList ringsOf(const UDEScales& scales, float minimum) {
  int count = 0;
  const auto rings = scales.visibleRings(minimum, &count);
  QStringList out;
  for (int i = 0; i < count; ++i) {
    const ScaleRing& ring = rings[static_cast<std::size_t>(i)];
    out << QString("%1 %2").arg(ring.key).arg(static_cast<double>(ring.alpha), 0, 'f', 3);
  }
  return out;
}

TEST(UDEScalesRings, WhichRingsShowAtAZoom) {
  const RingCase cases[] = {
      {"one AU in the planetary mode",
       0,
       1,
       false,
       0,
       {"0.1 astronomical units 0.584", "0.3 astronomical units 1.000",
        "1 astronomical unit 0.114"}},
      {"close to a planet",
       0,
       0.001f,
       false,
       0,
       {"10000 km 0.181", "30000 km 1.000", "100000 km 0.516"}},
      {"above a minimum of half an AU", 0, 1, false, 0.5f, {"1 astronomical unit 0.114"}},
      {"light years in the Milky Way",
       1,
       1,
       true,
       0,
       {"300 lightyears 0.500", "1 thousand lightyears 1.000", "3 thousand lightyears 0.197"}},
      {"parsecs in the Milky Way",
       1,
       1,
       false,
       0,
       {"100 parsecs 0.584", "300 parsecs 1.000", "1 kiloparsec 0.114"}},
      {"gigaparsecs",
       2,
       4,
       false,
       0,
       {"300 megaparsecs 0.296", "1 gigaparsec 1.000", "3 gigaparsecs 0.401"}},
      {"an unknown mode uses the planetary table",
       7,
       1,
       false,
       0,
       {"0.1 astronomical units 0.584", "0.3 astronomical units 1.000",
        "1 astronomical unit 0.114"}},
  };
  for (const RingCase& c : cases) {
    UDEScales scales(kPhone);
    scales.set_userMode(c.mode);
    scales.set_userScale(c.scale);
    scales.setOptionUniverseLightyears(c.lightyears);
    const QStringList rings = ringsOf(scales, c.minimum);
    EXPECT_EQ(rings.join(", ").toStdString(), c.expected.join(", ").toStdString()) << c.name;
  }
  // On a tablet the opaque ring is at half the scale, not a quarter.
  UDEScales tablet(kTablet);
  tablet.set_userMode(0);
  tablet.set_userScale(2);
  EXPECT_TRUE(ringsOf(tablet, 0).contains("1 astronomical unit 1.000"));
}

TEST(UDEScalesRings, LightYearRingsLieAtTheirDistance) {
  EXPECT_STREQ(scalesTxtMilkyWayLightYears[5], "10 lightyears");
  EXPECT_FLOAT_EQ(scalesValMilkyWayLightYears[5], 0.003066014f);
  EXPECT_STREQ(scalesTxtGalaxyClustersLightYears[10], "30 billion lightyears");
  EXPECT_FLOAT_EQ(scalesValGalaxyClustersLightYears[10], 9.198042f);
  // Each light-year entry is its number of light years of 0.000306601384 kpc.
  for (std::size_t i = 4; i < scalesValMilkyWayLightYears.size(); ++i) {
    const double years = scalesValMilkyWayLightYears[i] / 0.000306601384;
    EXPECT_NEAR(years / std::pow(10, std::floor(std::log10(years))), i % 2 == 0 ? 3 : 1, 1e-4)
        << scalesTxtMilkyWayLightYears[i];
  }
}

class UDEScalesTest : public LayerTest {
 protected:
  void releaseLayers() override { scales_.reset(); }
  std::unique_ptr<UDEScales> scales_ = std::make_unique<UDEScales>(kPhone);
};

TEST_F(UDEScalesTest, DrawsItsRingsWithLabelsAndRebuildsAfterAMemoryWarning) {
  setFrame(*scales_, 0, 1, {0, 0, 0});
  // Off: nothing drawn, nothing made.
  EXPECT_EQ(litPixels(render([&] { scales_->draw(); })), 0);
  EXPECT_FALSE(scales_->hasBuffers());

  scales_->setOptionUniverseScales(true);
  const QImage ringsOnly = render([&] { scales_->draw(); });
  EXPECT_TRUE(scales_->hasBuffers());
  EXPECT_GT(litPixels(ringsOnly), 500);
  // The 0.3 AU ring (opaque, a quarter of the scale) crosses the vertical through the centre.
  const QImage& image = ringsOnly;
  // One scale in front of the camera, the half height spans tan of half the field of view.
  const float halfField = (gl::kPi / 2) / (static_cast<float>(kWidth) / kHeight) / 2;
  const float pixelsPerAu = (kHeight / 2.0f) / std::tan(halfField);
  const int ringY = kHeight / 2 - static_cast<int>(0.3f * pixelsPerAu * 1.025f);
  int brightest = 0;
  for (int y = ringY - 4; y <= ringY + 4; ++y)
    brightest = std::max(brightest, qBlue(image.pixel(kWidth / 2, y)));
  EXPECT_GT(brightest, 150);

  // The label texts come in the background; then they show as well.
  ASSERT_TRUE(eventsUntil([] {
    return graphics::HalvornSharegroup::defaultSharegroup().cachedTextureWithString(
               "0.3 astronomical units") != nullptr;
  }));
  const QImage withLabels = render([&] { scales_->draw(); });
  save(withLabels, "scales-planetary.png");
  setFrame(*scales_, 0, 1, {0, 0, 0}, gl::Matrix4MakeXRotation(gl::kPi));
  // From the other side the turned copy of each label shows.
  const QImage fromBelow = render([&] { scales_->draw(); });
  save(fromBelow, "scales-from-below.png");
  EXPECT_GT(litPixels(fromBelow), litPixels(ringsOnly) + 200);
  setFrame(*scales_, 0, 1, {0, 0, 0});
  EXPECT_GT(litPixels(withLabels), litPixels(ringsOnly) + 200);

  // The fade reaches every ring.
  scales_->set_opacity(0);
  EXPECT_EQ(litPixels(render([&] { scales_->draw(); })), 0);
  scales_->set_opacity(1);

  scales_->didReceiveMemoryWarning();
  EXPECT_FALSE(scales_->hasBuffers());
  EXPECT_GT(litPixels(render([&] { scales_->draw(); })), 500);
  EXPECT_TRUE(scales_->hasBuffers());

  // Below the minimum radius nothing of the planetary table shows at this scale.
  EXPECT_EQ(litPixels(render([&] { scales_->drawWithMinScale(2); })), 0);
}

}  // namespace
}  // namespace halvorn::test
