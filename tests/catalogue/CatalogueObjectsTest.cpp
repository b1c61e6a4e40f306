/*
 * Checks value records and catalogue objects as they stand before a document has been read into
 * them. The first two tests fix what "not given" means inside a record, and the object tests then
 * rely on those same queries.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "catalogue/Binary.h"
#include "catalogue/Planet.h"
#include "catalogue/Star.h"
#include "catalogue/System.h"

namespace halvorn {
namespace {

// The fields are compared as bits because a NaN is unequal even to itself. The bit pattern also
// fixes the sign and the payload, which isnan would let through.
TEST(ValueRecords, NothingGivenIsQuietNaNInEveryField) {
  for (float field : {feNAN.value, feNAN.error_minus, feNAN.error_plus, feNAN.lowerlimit,
                      feNAN.upperlimit}) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(field), 0x7FC00000u);
  }
  for (double field : {deNAN.value, deNAN.error_minus, deNAN.error_plus, deNAN.lowerlimit,
                       deNAN.upperlimit}) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(field), 0x7FF8000000000000ull);
  }
}

TEST(ValueRecords, BoundsAndMissing) {
  struct Case {
    const char* name;
    FloatE record;
    bool value, lower, upper, missing;
  };
  const float n = kFloatNaN;
  // With limits 3 and 5 both set, isLowerBound is true and isUpperBound false, so the two queries
  // don't both hold for one record.
  const Case cases[] = {
      {"lower limit only", {n, n, n, 3.f, n}, false, true, false, false},
      {"both limits: lower wins", {n, n, n, 3.f, 5.f}, false, true, false, false},
      {"upper limit only", {n, n, n, n, 5.f}, false, false, true, false},
      {"nothing", feNAN, false, false, false, true},
      {"value without errors", {1.f, n, n, n, n}, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.record.hasValue(), c.value);
    EXPECT_EQ(c.record.isLowerBound(), c.lower);
    EXPECT_EQ(c.record.isUpperBound(), c.upper);
    EXPECT_EQ(c.record.isMissing(), c.missing);
  }
}

// Tilt starts as a known zero with zero errors, while mass and radius start as NaN records.
TEST(CatalogueObjects, FreshPlanetHasZeroTiltAndMissingMeasurements) {
  Planet planet;
  const FloatE tilt = planet.tilt();
  EXPECT_EQ(tilt.value, 0.f);
  EXPECT_EQ(tilt.error_minus, 0.f);
  EXPECT_EQ(tilt.upperlimit, 0.f);
  EXPECT_TRUE(planet.mass().isMissing());
  EXPECT_TRUE(planet.radius().isMissing());
  EXPECT_FALSE(planet.period().hasValue());
  EXPECT_TRUE(planet.satellites().empty());
  EXPECT_EQ(planet.discoveryYear(), 0);
  EXPECT_FALSE(planet.isFavorite());
}

TEST(CatalogueObjects, DescriptionsForLogs) {
  System system;
  system.setIdentifier("Kepler-16");
  Star star;
  star.setIdentifier("Kepler-16 A");
  Planet planet;
  planet.setIdentifier("Kepler-16 b");
  EXPECT_EQ(system.description(), "System object. Identifier = 'Kepler-16'.");
  EXPECT_EQ(star.description(), "Star object. Identifier = 'Kepler-16 A'.");
  // A binary without an identifier is described without the identifier part.
  EXPECT_EQ(Binary().description(), "Binary object.");
  EXPECT_EQ(planet.description(), "Planet object. Identifier = 'Kepler-16 b'.");
}

}  // namespace
}  // namespace halvorn
