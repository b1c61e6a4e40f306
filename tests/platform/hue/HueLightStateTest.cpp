#include <gtest/gtest.h>

#include <cmath>

#include "catalogue/NumberFormat.h"
#include "platform/hue/HueLightState.h"
#include "support/MemoryEnvironment.h"

namespace halvorn {
namespace {

struct Expected {
  float kelvin;
  int hue;
  int saturation;
  int brightness;
};

// Worked out apart from this code, with the standard RGB-to-HSV conversion in double precision
// over the bundle's starcolors.binary: the first record at or above the temperature, else the
// last; hue × 65535, saturation and brightness × 254, truncated.
TEST(HueLightStateTest, StarTemperaturesGiveTheLightStatesOfTheirColours) {
  const Expected table[] = {
      {NAN, 3534, 20, 254},      // a missing temperature is the Sun's
      {0.f, 2695, 254, 254},     // below the table: its first record
      {2300.f, 5516, 197, 254},  // exactly on a record
      {3042.f, 5666, 138, 254},  // between records: the one above
      {3500.f, 5704, 114, 254},  {4500.f, 5557, 66, 254},   {5200.f, 5032, 39, 254},
      {5778.f, 3534, 20, 254},   {6500.f, 55959, 6, 254},  // a hue just below a full turn
      {7400.f, 43055, 18, 254},  // blue is the largest component from here on
      {9600.f, 41099, 46, 254},  {12000.f, 40855, 62, 254}, {25000.f, 40773, 89, 254},
      {40000.f, 40789, 96, 254}, {1e6f, 40789, 96, 254},  // above the table: its last record
  };
  const DirectoryFolders bundle("", HALVORN_BUNDLE_DIR);
  const NumberFormat format(NumberFormatContext{.folders = &bundle});
  ASSERT_FALSE(format.starColors().empty());
  for (const Expected& row : table) {
    const StarColor color = format.getColorForTemperature(row.kelvin);
    const HueLightState state = HueLightState::forStarColor(color.r, color.g, color.b);
    EXPECT_EQ(state.hue, row.hue) << row.kelvin << " K";
    EXPECT_EQ(state.saturation, row.saturation) << row.kelvin << " K";
    EXPECT_EQ(state.brightness, row.brightness) << row.kelvin << " K";
    EXPECT_TRUE(state.on);
    EXPECT_EQ(state.colorMode, 3);
    EXPECT_EQ(state.transitionTime, 8);
  }
}

TEST(HueLightStateTest, PrimaryGreyAndOutOfRangeColours) {
  struct Case {
    const char* name;
    float r, g, b;
    int hue, saturation, brightness;
  };
  const Case cases[] = {
      {"pure red", 1.f, 0.f, 0.f, 0, 254, 254},
      {"pure green", 0.f, 1.f, 0.f, 21845, 254, 254},
      {"pure blue", 0.f, 0.f, 1.f, 43690, 254, 254},
      // A grey has no hue (the conversion says -1); the bridge gets 0 and no saturation.
      {"grey", 0.5f, 0.5f, 0.5f, 0, 0, 127},
      {"white", 1.f, 1.f, 1.f, 0, 0, 254},
      {"black", 0.f, 0.f, 0.f, 0, 0, 0},
      {"components beyond 0..1 are clamped", 2.f, -1.f, NAN, 0, 254, 254},
  };
  for (const Case& c : cases) {
    const HueLightState state = HueLightState::forStarColor(c.r, c.g, c.b);
    EXPECT_EQ(state.hue, c.hue) << c.name;
    EXPECT_EQ(state.saturation, c.saturation) << c.name;
    EXPECT_EQ(state.brightness, c.brightness) << c.name;
  }
  EXPECT_EQ(HsbColor::fromRgb(0.5, 0.5, 0.5).hue, -1.0);
}

}  // namespace
}  // namespace halvorn
