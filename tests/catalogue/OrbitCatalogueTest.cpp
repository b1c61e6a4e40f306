/*
 * Checks where planets, stars and systems stand once catalogue XML has gone through the reader.
 * Two short built-in systems and an inline binary cover single rules, such as which system counts
 * as the Solar System. The catalogue in the bundle directory is then swept for finite places and
 * compared with reference longitudes. Each test reads its own text and asserts the ok flag before
 * it touches a system.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string_view>

#include "ReadCatalogue.h"
#include "catalogue/Binary.h"
#include "catalogue/Planet.h"
#include "catalogue/PlanetarySystemObject.h"
#include "catalogue/Star.h"
#include "catalogue/System.h"

// Positions of objects as the catalogue reader builds them.
namespace halvorn {
namespace {

using test::inSystems;
using test::ReadCatalogue;

// Holds the same planet as kOtherEarth, so only the names of system and star can make the two
// behave differently. A period of 1000 days means 0.36 degrees a day, well apart from the Earth's
// 0.9856.
constexpr const char* kSolarSystem = R"(<system><name>Sun</name><star><name>Sun</name>
    <planet><name>Earth</name><semimajoraxis>1</semimajoraxis><period>1000</period></planet>
    </star></system>)";
constexpr const char* kOtherEarth = R"(<system><name>Elsewhere</name><star><name>Far</name>
    <planet><name>Earth</name><semimajoraxis>1</semimajoraxis><period>1000</period></planet>
    </star></system>)";

// Angle in radians covered since time 0. The difference is not wrapped, so it holds only while the
// planet does not cross the ±π direction; ten days from a start on the x axis stay below 0.18 rad.
float angleAt(const Planet& planet, float days) {
  const Vector3 position = planet.getPositionAtTime(days, nullptr);
  return std::atan2(position.y, position.x) - std::atan2(planet.getPositionAtTime(0.f, nullptr).y,
                                                         planet.getPositionAtTime(0.f, nullptr).x);
}

// A fatal ASSERT returns without a value, which a function returning a string cannot do, hence
// EXPECT. If the file is missing, the text is empty and the calling test goes on to its own
// assertions.
std::string startingCatalogue() {
  std::ifstream file(std::string(HALVORN_BUNDLE_DIR) + "/systems.xml");
  EXPECT_TRUE(file) << "starting catalogue missing";
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(OrbitsOfTheCatalogue, TheSolarSystemsEarthRunsAtItsOwnRate) {
  ReadCatalogue read(inSystems(std::string(kSolarSystem) + kOtherEarth));
  ASSERT_TRUE(read.ok);
  System& sun = read.system(0);
  System& elsewhere = read.system(1);
  EXPECT_TRUE(sun.isSolarSystem());
  EXPECT_FALSE(elsewhere.isSolarSystem());
  EXPECT_TRUE(sun.hasPositionInGalaxy());
  EXPECT_FALSE(elsewhere.hasPositionInGalaxy());
  // The text gives no coordinates, so this place follows from being the Solar System alone.
  EXPECT_EQ(sun.getPositionInMilkyWay(), (Vector3{0.f, -8.3f, 0.f}));
  // Ten days: 9.856 degrees at the Earth's own rate, 3.6 at the catalogue period.
  const double toRadians = std::numbers::pi / 180.0;
  EXPECT_NEAR(angleAt(*sun.planets().at(0), 10.f), 35999.37244981 * 10 / 36525 * toRadians, 1e-4);
  EXPECT_NEAR(angleAt(*elsewhere.planets().at(0), 10.f), 3.6 * toRadians, 1e-4);
}

TEST(OrbitsOfTheCatalogue, OnlyTheLastSolarSystemReadCounts) {
  ReadCatalogue read(inSystems(std::string(kSolarSystem) + kSolarSystem));
  ASSERT_TRUE(read.ok);
  // Reading a second Solar System takes the flag from the first, so the flag and the catalogue's
  // pointer name the same single system.
  EXPECT_FALSE(read.system(0).isSolarSystem());
  EXPECT_TRUE(read.system(1).isSolarSystem());
  EXPECT_EQ(read.catalogue.solarSystem, &read.system(1));
}

TEST(OrbitsOfTheCatalogue, ABinaryOfStarsWithoutMassesKeepsItsPlanetsInPlace) {
  ReadCatalogue read(inSystems(R"(<system><name>Pair</name>
      <binary><semimajoraxis>6</semimajoraxis><period>500</period>
        <star><name>A</name><planet><name>A b</name><semimajoraxis>0.5</semimajoraxis></planet>
        </star><star><name>B</name></star></binary></system>)"));
  ASSERT_TRUE(read.ok);
  const System& system = read.system();
  // The cast is unchecked and relies on host() being the binary of this text.
  const auto& binary = static_cast<const Binary&>(*system.host());
  EXPECT_TRUE(std::isnan(binary.mass().value));
  // With no masses to weigh the split, the separation is halved: 6 / 2 = 3.
  EXPECT_EQ(binary.componentSemiMajorAxis(1), 3.f);
  const Planet& planet = *system.planets().at(0);
  for (float t = 0.f; t < 1000.f; t += 50.f) {
    const Vector3 position = planet.getPositionAtTime(t, nullptr);
    ASSERT_TRUE(std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z))
        << t;
    // Both distances stay constant because orbits without an eccentricity are circles and the two
    // stars keep to opposite sides, 3 + 3 = 6.
    EXPECT_NEAR(planet.getDistanceTo(system.stars().at(0), t), 0.5f, 1e-4f);
    EXPECT_NEAR(system.stars().at(0)->getDistanceTo(system.stars().at(1), t), 6.f, 1e-4f);
  }
}

TEST(OrbitsOfTheCatalogue, EveryObjectOfTheStartingCatalogueHasAPlace) {
  ReadCatalogue read(startingCatalogue());
  ASSERT_TRUE(read.ok);
  ASSERT_NE(read.catalogue.solarSystem, nullptr);
  EXPECT_TRUE(read.catalogue.solarSystem->isSolarSystem());
  EXPECT_EQ(read.catalogue.solarSystem->getPositionInMilkyWay(), (Vector3{0.f, -8.3f, 0.f}));
  int objects = 0;
  for (const auto& system : read.catalogue.systemAll) {
    SCOPED_TRACE(system->identifier());
    if (system->hasPositionInGalaxy()) {
      const Vector3 place = system->getPositionInMilkyWay();
      EXPECT_TRUE(std::isfinite(place.x) && std::isfinite(place.y) && std::isfinite(place.z));
    }
    for (const PlanetarySystemObject* object : system->planetarySystemObjects()) {
      ++objects;
      for (float t : {0.f, 1.f, 100.f, 10000.f, -3650.f}) {
        const Vector3 position = object->getPositionAtTime(t, nullptr);
        const Vector2 flat = object->get2DPositionAtTime(t, nullptr);
        ASSERT_TRUE(std::isfinite(position.x) && std::isfinite(position.y) &&
                    std::isfinite(position.z) && std::isfinite(flat.x) && std::isfinite(flat.y))
            << object->description() << " at " << t;
      }
    }
  }
  // Keeps the loops from passing on a catalogue that was read but holds next to nothing.
  EXPECT_GT(objects, 100);
}

// The starting catalogue gives the Solar System planets' argument of perihelion and node; the
// heliocentric ecliptic longitudes they give must be those of an ephemeris. The reference values
// are Keplerian orbits of the standard J2000 mean elements with their secular rates (good to a few
// arc minutes over these years); a periastron read as the longitude of perihelion puts Mars and
// Jupiter up to 8 degrees off.
TEST(OrbitsOfTheCatalogue, SolarSystemPlanetsStandAtTheirEphemerisLongitudes) {
  ReadCatalogue read(startingCatalogue());
  ASSERT_TRUE(read.ok);
  ASSERT_NE(read.catalogue.solarSystem, nullptr);
  auto planet = [&](std::string_view name) -> const Planet* {
    for (const Planet* p : read.catalogue.solarSystem->planets()) {
      if (p->identifierEnglish() == name) {
        return p;
      }
    }
    return nullptr;
  };
  // The order must match longitudeDegrees, which is indexed with the same i.
  const Planet* const planets[] = {planet("Earth"), planet("Mars"), planet("Jupiter")};
  for (const Planet* p : planets) {
    ASSERT_NE(p, nullptr);
  }
  struct Case {
    const char* date;
    // Time 0 is noon of 1 January 2000, so midnight at the start of that day is -0.5.
    float daysFromJ2000;
    double longitudeDegrees[3];  // Earth, Mars, Jupiter
  };
  const Case cases[] = {
      {"2000-01-01", -0.5f, {99.87, 359.14, 36.33}},
      {"2005-03-20", 1904.5f, {179.41, 263.46, 192.83}},
      {"2010-06-01", 3803.5f, {250.27, 183.39, 348.00}},
      {"2015-09-01", 5721.5f, {338.05, 120.32, 153.52}},
      {"2020-01-01", 7304.5f, {99.74, 213.86, 275.80}},
      {"2026-12-19", 9848.5f, {86.70, 122.65, 137.43}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    for (int i = 0; i < 3; ++i) {
      const Vector3 position = planets[i]->getPositionAtTime(c.daysFromJ2000, nullptr);
      const double longitude = std::atan2(position.y, position.x) * 180.0 / std::numbers::pi;
      // The remainder folds the difference into ±180 degrees: Mars at -0.86 from atan2 against
      // 359.14 gives -360, which becomes 0. The 0.3 degrees leave room for the reference's few arc
      // minutes and still catch a misread periastron.
      EXPECT_NEAR(std::remainder(longitude - c.longitudeDegrees[i], 360.0), 0.0, 0.3)
          << planets[i]->identifierEnglish();
    }
  }
}

}  // namespace
}  // namespace halvorn
