#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "catalogue/System.h"

// The universe view's bundle data is generated outside the program (tools/universe); these checks
// hold it to the catalogue core's own placement in the galaxy, so that stars, galaxies and the
// catalogue's systems stand in one frame.
namespace halvorn {
namespace {

std::vector<char> bundleFile(const std::string& name) {
  std::ifstream file(std::string(HALVORN_BUNDLE_DIR) + "/data/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<float> floats(const std::vector<char>& bytes, std::size_t offset) {
  std::vector<float> values((bytes.size() - offset) / sizeof(float));
  std::memcpy(values.data(), bytes.data() + offset, values.size() * sizeof(float));
  return values;
}

Vector3 placed(double raHours, double decDegrees, double parsecs) {
  System system;
  system.setRightAscension2Pi(static_cast<float>(raHours * 15 * std::numbers::pi / 180));
  system.setDeclination2Pi(static_cast<float>(decDegrees * std::numbers::pi / 180));
  system.setDistance(makeValue(static_cast<float>(parsecs)));
  return system.getPositionInMilkyWay();
}

float distance(Vector3 a, float x, float y, float z) {
  return std::hypot(a.x - x, a.y - y, a.z - z);
}

// The record of `records` (each `stride` floats, position first) closest to `where`.
float closest(const std::vector<float>& records, std::size_t stride, Vector3 where) {
  float best = INFINITY;
  for (std::size_t i = 0; i + 2 < records.size(); i += stride) {
    best = std::min(best, distance(where, records[i], records[i + 1], records[i + 2]));
  }
  return best;
}

TEST(UniverseBundleData, RecordFilesHoldWholeRecords) {
  const struct {
    const char* name;
    std::size_t recordBytes;
    std::size_t atLeast;
  } files[] = {{"hip.binary", 16, 5000},         {"const.coordinates.3d.binary", 24, 700},
               {"galaxy.binary", 12, 10000},     {"galaxy.nearby.binary", 12, 10},
               {"galaxy.named.binary", 28, 50},  {"galaxy.nearby.named.binary", 28, 5}};
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    const std::vector<char> bytes = bundleFile(file.name);
    EXPECT_EQ(bytes.size() % file.recordBytes, 0u);
    EXPECT_GE(bytes.size() / file.recordBytes, file.atLeast);
  }
}

TEST(UniverseBundleData, BrightStarsStandWhereTheCoreFormulaPutsThem) {
  const std::vector<float> stars = floats(bundleFile("hip.binary"), 0);
  // J2000 positions and the parallaxes of the star catalogue the file is made from (379.2 and
  // 128.9 milliarcseconds).
  const Vector3 sirius = placed(6 + 45 / 60.0 + 8.92 / 3600, -(16 + 42 / 60.0 + 58.0 / 3600), 1000 / 379.2);
  const Vector3 vega = placed(18 + 36 / 60.0 + 56.34 / 3600, 38 + 47 / 60.0 + 1.3 / 3600, 1000 / 128.9);
  // Single-precision rounding at 8.3 kpc from the origin is about 1e-6 kpc.
  EXPECT_LT(closest(stars, 4, sirius), 2e-6f);
  EXPECT_LT(closest(stars, 4, vega), 2e-6f);
  // Only stars with a usable parallax are placed: all within a kiloparsec of the Sun.
  for (std::size_t i = 0; i < stars.size(); i += 4) {
    ASSERT_LT(std::hypot(stars[i], stars[i + 1] + 8.3f, stars[i + 2]), 1.001f) << i / 4;
    ASSERT_GT(stars[i + 3], 0.f);
  }
}

TEST(UniverseBundleData, TheAndromedaGalaxyIsNamedAtItsDistance) {
  const std::vector<char> named = bundleFile("galaxy.nearby.named.binary");
  bool found = false;
  for (std::size_t at = 0; at + 28 <= named.size(); at += 28) {
    const std::string name(named.data() + at + 12, strnlen(named.data() + at + 12, 16));
    if (name != "Andromeda") continue;
    found = true;
    float xyz[3];
    std::memcpy(xyz, named.data() + at, sizeof xyz);
    const Vector3 m31 = placed(0 + 42 / 60.0 + 44.3 / 3600, 41 + 16 / 60.0 + 9 / 3600.0, 778000);
    EXPECT_NEAR(std::hypot(xyz[0], xyz[1] + 8.3f, xyz[2]), 778.f, 1.f);
    EXPECT_LT(distance(m31, xyz[0], xyz[1], xyz[2]), 1.f);  // within a kiloparsec at 778
  }
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace halvorn
