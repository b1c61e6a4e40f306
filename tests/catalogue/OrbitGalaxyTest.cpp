/*
 * Checks how right ascension, declination and distance become a place in the Milky Way, and how
 * distances between systems follow from it. Angles go in as radians and distances as parsecs,
 * while places and distances come out in kiloparsecs. The frame has the galactic centre at its
 * origin, the Sun at y = -8.3 and the north galactic pole towards +z. Known directions fix the
 * axes, a sweep of the sky checks lengths, and the remaining tests cover systems that lack a
 * coordinate.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "catalogue/System.h"

namespace halvorn {
namespace {

constexpr float degrees(double angle) {
  return static_cast<float>(angle * std::numbers::pi / 180.0);
}

const Vector3 kSun{0.f, -8.3f, 0.f};

void place(System& system, float rightAscension, float declination, float parsecs) {
  system.setRightAscension2Pi(rightAscension);
  system.setDeclination2Pi(declination);
  system.setDistance(makeValue(parsecs));
}

void expectNear(Vector3 actual, Vector3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Galaxy, TheSolarSystemStandsAtTheSunsPlace) {
  System solarSystem;
  solarSystem.setIsSolarSystem(true);
  EXPECT_TRUE(solarSystem.hasPositionInGalaxy());
  EXPECT_EQ(solarSystem.getPositionInMilkyWay(), kSun);
  System star;
  place(star, 1.2f, 0.3f, 250.f);
  // 250 parsecs are 0.25 kiloparsecs, and the distance must be the same from either end.
  EXPECT_NEAR(star.distanceTo(solarSystem), 0.25f, 1e-5f);
  EXPECT_NEAR(solarSystem.distanceTo(star), 0.25f, 1e-5f);
}

TEST(Galaxy, DirectionsOfTheGalacticFrame) {
  struct Case {
    const char* name;
    double rightAscension, declination;  // degrees, J2000
    float parsecs;
    // For galactic longitude l, latitude b and distance d in kiloparsecs the expected place is x =
    // -d·cos b·sin l, y = -8.3 + d·cos b·cos l, z = d·sin b. The centre at 8300 parsecs thus
    // cancels the Sun's offset: -8.3 + 8.3 = 0.
    Vector3 position;
    float tolerance;
  };
  // The latitude's arc sine in single precision is good to about 0.02 degrees at the poles.
  const Case cases[] = {
      {"north galactic pole", 192.85948, 27.12825, 1000.f, {0.f, -8.3f, 1.f}, 1e-3f},
      {"south galactic pole", 12.85948, -27.12825, 2000.f, {0.f, -8.3f, -2.f}, 2e-3f},
      {"galactic centre", 266.40499, -28.93617, 8300.f, {0.f, 0.f, 0.f}, 1e-3f},
      {"anticentre", 86.40499, 28.93617, 1000.f, {0.f, -9.3f, 0.f}, 1e-4f},
      {"longitude 90", 318.00438, 48.32966, 1000.f, {-1.f, -8.3f, 0.f}, 1e-4f},
      // The celestial pole at galactic longitude 122.93192, latitude 27.12825.
      {"north celestial pole",
       45.0,
       89.9999,
       1000.f,
       {-0.74698f, -8.3f - 0.48384f, 0.45598f},
       1e-4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    System system;
    place(system, degrees(c.rightAscension), degrees(c.declination), c.parsecs);
    expectNear(system.getPositionInMilkyWay(), c.position, c.tolerance);
  }
}

TEST(Galaxy, TheTurnKeepsDistancesFromTheSun) {
  // Starts at 0.1 because a right ascension of exactly 0 counts as not given. The steps of delta
  // pass from -0.05 to 0.24 and so miss 0 as well.
  for (float alpha = 0.1f; alpha < 6.28f; alpha += 0.37f) {
    for (float delta = -1.5f; delta < 1.5f; delta += 0.29f) {
      System system;
      place(system, alpha, delta, 500.f);
      ASSERT_NEAR(distanceBetween(system.getPositionInMilkyWay(), kSun), 0.5f, 1e-5f)
          << alpha << " " << delta;
    }
  }
}

TEST(Galaxy, SystemsWithoutAPlaceHaveNoDistance) {
  struct Case {
    const char* name;
    float rightAscension, declination, parsecs;
  };
  // Zero stands for a missing angle, so either angle at 0 leaves the system without a place, just
  // as NaN does.
  const Case cases[] = {{"right ascension 0", 0.f, 0.4f, 10.f},
                        {"declination 0", 1.1f, 0.f, 10.f},
                        {"no distance", 1.1f, 0.4f, kFloatNaN},
                        {"right ascension not a number", kFloatNaN, 0.4f, 10.f},
                        {"declination not a number", 1.1f, kFloatNaN, 10.f}};
  System known;
  place(known, 2.f, -0.3f, 40.f);
  EXPECT_TRUE(known.hasPositionInGalaxy());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    System system;
    place(system, c.rightAscension, c.declination, c.parsecs);
    EXPECT_FALSE(system.hasPositionInGalaxy());
    EXPECT_TRUE(std::isnan(system.distanceTo(known)));
    EXPECT_TRUE(std::isnan(known.distanceTo(system)));
  }
  // Without a distance a system is drawn at the Sun's place.
  System far;
  place(far, 1.1f, 0.4f, kFloatNaN);
  // The same values as in the "no distance" case: the place is finite although
  // hasPositionInGalaxy() is false. Ask that method first, since the returned place alone does not
  // tell an unplaced system from the Sun.
  EXPECT_EQ(far.getPositionInMilkyWay(), kSun);
}

TEST(Galaxy, DistanceBetweenTwoSystems) {
  System a;
  System b;
  place(a, degrees(192.85948), degrees(27.12825), 1000.f);  // 1 kpc towards the north pole
  place(b, degrees(12.85948), degrees(-27.12825), 3000.f);  // 3 kpc towards the south pole
  // The poles lie in opposite directions from the Sun, so the distances add up: 1 + 3 = 4.
  EXPECT_NEAR(a.distanceTo(b), 4.f, 1e-4f);
  EXPECT_NEAR(a.distanceTo(a), 0.f, 1e-6f);
}

}  // namespace
}  // namespace halvorn
