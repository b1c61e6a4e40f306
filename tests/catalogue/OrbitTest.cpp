/*
 * Follows an orbit from Kepler's equation to a place in space. The solver and the offset from the
 * focus are tested alone first, then the elements with their defaults, and then whole positions of
 * planets, moons and stars in a hand-built system. An object's position is its own orbital offset
 * added to the position of its parent, so a chain ends at a star at the origin or at a missing
 * parent. Times and periods are in days, lengths in astronomical units and angles in radians, and
 * most expected places are taken at quarter or half periods, where they can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "catalogue/Kepler.h"
#include "catalogue/Orbit.h"
#include "catalogue/Planet.h"
#include "catalogue/Satellite.h"
#include "catalogue/Star.h"
#include "catalogue/System.h"

namespace halvorn {
namespace {

constexpr double kPi = std::numbers::pi;
// Takes degrees and returns radians, narrowed to float only at the end.
constexpr float degrees(double angle) { return static_cast<float>(angle * kPi / 180.0); }

// A star with planets and moons, built by hand as the reader would link them.
struct StarSystem {
  // Must stay declared before star, whose initialiser already calls adopt() on it; members are
  // initialised in order of declaration. The objects are handed the address of this member, so a
  // StarSystem should stay where it was built.
  System system;
  Star* star = system.adopt(std::make_unique<Star>());

  StarSystem() { star->setSystem(&system); }

  // The system owns the planet, and the returned pointer is only for setting it up and asking it.
  // A null parent is allowed and gives a planet without a root.
  Planet* addPlanet(PlanetarySystemObject* parent) {
    Planet* planet = system.adopt(std::make_unique<Planet>());
    planet->setSystem(&system);
    planet->setRoot(parent);
    return planet;
  }
  Satellite* addMoon(Planet* planet) {
    Satellite* moon = system.adopt(std::make_unique<Satellite>());
    moon->setSystem(&system);
    moon->setRoot(planet);
    return moon;
  }
};

void expectNear(Vector3 actual, Vector3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// How far an anomaly misses Kepler's equation E - e·sin E = M, which is 0 at the exact root.
float keplerResidual(float meanAnomaly, float eccentricity, float anomaly) {
  return static_cast<float>(std::fabs(anomaly - eccentricity * std::sin(anomaly) - meanAnomaly));
}

TEST(Kepler, CircularOrbitSettlesInOneStep) {
  for (float meanAnomaly : {-3.f, -0.5f, 0.f, 0.7f, 2.5f}) {
    const KeplerSolution solution = solveKepler(meanAnomaly, 0.f);
    // With e = 0 the equation reads E = M, so the starting value is already the root; the one step
    // counted is the one that finds nothing left to correct.
    EXPECT_EQ(solution.newtonSteps, 1) << meanAnomaly;
    EXPECT_TRUE(solution.newtonConverged);
    EXPECT_FLOAT_EQ(solution.eccentricAnomaly, meanAnomaly);
  }
}

TEST(Kepler, SolvesTheEquationUpToNearlyParabolicOrbits) {
  struct Case {
    float eccentricity;
    bool newtonAlwaysSettles;
  };
  // Newton's method from E = M + e·sin M settles within 15 steps up to about e = 0.993; beyond,
  // bisection finds the root where it swings away.
  const Case cases[] = {{0.1f, true}, {0.5f, true}, {0.9f, true}, {0.99f, true}, {0.999f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.eccentricity);
    bool allSettled = true;
    float worst = 0.f;
    // Covers nearly a full turn in some 6280 steps, since the hard cases near M = 0 are narrow.
    for (float meanAnomaly = -3.14f; meanAnomaly <= 3.14f; meanAnomaly += 0.001f) {
      const KeplerSolution solution = solveKepler(meanAnomaly, c.eccentricity);
      EXPECT_LE(solution.newtonSteps, kKeplerMaxSteps);
      allSettled = allSettled && solution.newtonConverged;
      worst =
          std::max(worst, keplerResidual(meanAnomaly, c.eccentricity, solution.eccentricAnomaly));
    }
    EXPECT_LT(worst, 1e-5f);
    // Compared for equality, not just for success: at e = 0.999 at least one anomaly must defeat
    // Newton's method, which shows that the sweep really reached the bisection.
    EXPECT_EQ(allSettled, c.newtonAlwaysSettles);
  }
  // A textbook case: e = 0.1, M = 5° gives E = 5.554589°.
  EXPECT_NEAR(solveKepler(degrees(5.0), 0.1f).eccentricAnomaly, degrees(5.554589), 1e-6);
}

TEST(Kepler, EccentricitiesOfOneOrMoreDrawTheNearlyParabolicEllipse) {
  for (float eccentricity : {1.f, 1.5f, 40.f, INFINITY, -1.f, -3.f}) {
    SCOPED_TRACE(eccentricity);
    // Only the size is compared, so the sign a negative eccentricity ends up with is left open
    // here.
    EXPECT_EQ(std::fabs(boundedEccentricity(eccentricity)), kMaxEccentricity);
    // The range goes beyond one turn (2π ≈ 6.28) on both sides, so anomalies that need reducing
    // are covered too.
    for (double meanAnomaly = -7.0; meanAnomaly < 7.0; meanAnomaly += 0.01) {
      const Vector2 offset = keplerOffset(meanAnomaly, eccentricity, 2.f);
      ASSERT_TRUE(std::isfinite(offset.x) && std::isfinite(offset.y)) << meanAnomaly;
      // Never further from the focus than the apastron, a·(1 + e).
      ASSERT_LE(offset.length(), 2.f * (1.f + kMaxEccentricity) + 1e-4f) << meanAnomaly;
    }
  }
  EXPECT_EQ(keplerOffset(0.0, 1.f, 1.f), keplerOffset(0.0, kMaxEccentricity, 1.f));
}

TEST(Kepler, OffsetFromTheFocus) {
  struct Case {
    const char* name;
    double meanAnomaly;
    float eccentricity, semiMajorAxis;
    Vector2 offset;
  };
  // The focus is the origin and the periastron lies on +x: a·(1 - e) = 2 × 0.5 = 1 there and -a·(1
  // + e) = -2 × 1.5 = -3 at the apastron. The last case needs whole turns removed in double; near
  // 6285 neighbouring floats are about 0.0005 apart, which the radius of 3 would enlarge past the
  // tolerance.
  const Case cases[] = {
      {"periastron", 0.0, 0.5f, 2.f, {1.f, 0.f}},
      {"apastron", kPi, 0.5f, 2.f, {-3.f, 0.f}},
      {"circle, quarter turn", kPi / 2, 0.f, 3.f, {0.f, 3.f}},
      {"many turns later", 1000 * 2 * kPi + kPi / 2, 0.f, 3.f, {0.f, 3.f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Vector2 offset = keplerOffset(c.meanAnomaly, c.eccentricity, c.semiMajorAxis);
    EXPECT_NEAR(offset.x, c.offset.x, 1e-4);
    EXPECT_NEAR(offset.y, c.offset.y, 1e-4);
  }
}

TEST(OrbitElements, DefaultsForMissingAndUnusableValues) {
  Planet planet;
  OrbitElements elements = orbitElementsOf(planet);
  EXPECT_EQ(elements.semiMajorAxis, 1.f);
  EXPECT_EQ(elements.period, 365.0);
  EXPECT_EQ(elements.eccentricity, 0.f);
  EXPECT_EQ(elements.inclination, 0.f);
  // A period of zero or one that is not a number cannot drive an orbit; a negative one runs it
  // backwards.
  for (double period : {0.0, -0.0, static_cast<double>(INFINITY), static_cast<double>(-INFINITY)}) {
    planet.setPeriod(makeValue(period));
    EXPECT_EQ(orbitElementsOf(planet).period, 365.0) << period;
  }
  for (double period : {4.2, -12.0}) {
    planet.setPeriod(makeValue(period));
    EXPECT_EQ(orbitElementsOf(planet).period, period);
  }
}

TEST(PlanetPosition, ANegativePeriodRunsTheOrbitBackwards) {
  StarSystem s;
  Planet* forward = s.addPlanet(s.star);
  Planet* backward = s.addPlanet(s.star);
  forward->setPeriod(makeValue(100.0));
  backward->setPeriod(makeValue(-100.0));
  // 25 of 100 days is a quarter turn on the default circle of radius 1, so the sign of the period
  // decides between +y and -y.
  expectNear(forward->getPositionAtTime(25.f, nullptr), {0.f, 1.f, 0.f}, 1e-5f);
  expectNear(backward->getPositionAtTime(25.f, nullptr), {0.f, -1.f, 0.f}, 1e-5f);
}

TEST(PlanetPosition, WithoutElementsCirclesItsParentAtOneAUInAYear) {
  StarSystem s;
  Planet* planet = s.addPlanet(s.star);
  const float year = 365.f;
  expectNear(planet->getPositionAtTime(0.f, nullptr), {1.f, 0.f, 0.f}, 1e-5f);
  expectNear(planet->getPositionAtTime(year / 4, nullptr), {0.f, 1.f, 0.f}, 1e-5f);
  expectNear(planet->getPositionAtTime(year / 2, nullptr), {-1.f, 0.f, 0.f}, 1e-5f);
  expectNear(planet->getPositionAtTime(year, nullptr), {1.f, 0.f, 0.f}, 1e-5f);
  for (float t = 0.f; t < year; t += 7.f) {
    const Vector3 position = planet->getPositionAtTime(t, nullptr);
    EXPECT_NEAR(position.length(), 1.f, 1e-5f);
    EXPECT_EQ(position.z, 0.f);
  }
}

TEST(PlanetPosition, WithoutParentStandsAtTheOrigin) {
  StarSystem s;
  Planet* planet = s.addPlanet(nullptr);
  // Has no effect without a parent: the planet is put at the origin, not 5 AU away from it.
  planet->setSemiMajorAxis(makeValue(5.f));
  EXPECT_EQ(planet->getPositionAtTime(10.f, nullptr), Vector3{});
  EXPECT_EQ(planet->get2DPositionAtTime(10.f, nullptr), Vector2{});
  EXPECT_EQ(PlanetarySystemObject::positionOf(nullptr, 10.f), Vector3{});
}

TEST(PlanetPosition, SteepInclinationsAreShownTurnedByARightAngle) {
  struct Case {
    const char* name;
    float inclination;
    double shownDegrees;
  };
  // Inclinations above the bound have 90 degrees taken off: 89 becomes -1 and 60 becomes -30. As a
  // float, degrees(60.0) is the next value above 1.0471975f, so these two cases pin the comparison
  // down to a single rounding step: the bound itself is kept and its neighbour is turned.
  const Case cases[] = {
      {"edge-on transiting planet", degrees(89.0), -1.0},
      {"60 degrees lies above the bound", degrees(60.0), -30.0},
      {"just below 60 degrees", degrees(59.9999), 59.9999},
      {"at the bound itself", 1.0471975f, 1.0471975f * 180.0 / kPi},
      {"gentle", degrees(10.0), 10.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StarSystem s;
    Planet* planet = s.addPlanet(s.star);
    planet->setInclination(makeValue(c.inclination));
    // A quarter period on, a circular orbit with node and periastron at 0 is at its highest point.
    const Vector3 position = planet->getPositionAtTime(365.f / 4, nullptr);
    // The orbit has radius 1, so z at its highest point is the sine of the shown inclination.
    EXPECT_NEAR(std::asin(position.z), c.shownDegrees * kPi / 180.0, 1e-5);
    EXPECT_NEAR(displayInclination(c.inclination), c.shownDegrees * kPi / 180.0, 1e-6);
  }
}

TEST(PlanetPosition, NodeAndPeriastronOrientTheOrbit) {
  StarSystem s;
  Planet* planet = s.addPlanet(s.star);
  planet->setInclination(makeValue(degrees(30.0)));
  planet->setAscendingnode(makeValue(degrees(90.0)));
  planet->setPeriastron(makeValue(0.f));           // periastron at the ascending node
  planet->setLongitude(makeValue(degrees(90.0)));  // and there at time 0: L = Ω + ω
  planet->setPeriod(makeValue(100.0));
  // At the node on the y axis, then tilted up out of the plane over the -x side.
  expectNear(planet->getPositionAtTime(0.f, nullptr), {0.f, 1.f, 0.f}, 1e-5f);
  expectNear(planet->getPositionAtTime(25.f, nullptr),
             {-std::cos(degrees(30.0)), 0.f, std::sin(degrees(30.0))}, 1e-5f);
}

TEST(PlanetPosition, EccentricOrbitFromPeriastronToApastron) {
  // The periastron lies at the longitude Ω + ω, where the mean longitude puts the planet at time 0.
  struct Case {
    const char* name;
    double ascendingNode, argumentOfPeriastron;
  };
  // The mean anomaly at time 0 is L - Ω - ω, and both cases make it 0: 40 - 0 - 40 and 40 - 30 -
  // 10. Without inclination only the sum Ω + ω matters in space, so both expect the same
  // positions.
  const Case cases[] = {{"no node", 0.0, 40.0}, {"node and argument", 30.0, 10.0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StarSystem s;
    Planet* planet = s.addPlanet(s.star);
    planet->setSemiMajorAxis(makeValue(2.f));
    planet->setEccentricity(makeValue(0.5f));
    planet->setPeriod(makeValue(10.0));
    planet->setLongitude(makeValue(degrees(40.0)));  // mean anomaly 0 at time 0
    planet->setAscendingnode(makeValue(degrees(k.ascendingNode)));
    planet->setPeriastron(makeValue(degrees(k.argumentOfPeriastron)));
    const float c = std::cos(degrees(40.0));
    const float sn = std::sin(degrees(40.0));
    expectNear(planet->getPositionAtTime(0.f, nullptr), {1.f * c, 1.f * sn, 0.f}, 1e-5f);
    // Half a period on, the planet is at the apastron, 2 × 1.5 = 3 AU out on the opposite side.
    expectNear(planet->getPositionAtTime(5.f, nullptr), {-3.f * c, -3.f * sn, 0.f}, 1e-5f);
    // In plane: the ellipse turned by ω, as the orbit diagram draws it, without the parent's
    // place.
    const float cw = std::cos(degrees(k.argumentOfPeriastron));
    const float sw = std::sin(degrees(k.argumentOfPeriastron));
    // The node is left out here: in the second case the planet stands at 180 + 10 = 190 degrees in
    // plane, but at 180 + 40 = 220 degrees in space.
    const Vector2 inPlane = planet->get2DPositionAtTime(5.f, nullptr);
    EXPECT_NEAR(inPlane.x, -3.f * cw, 1e-5f);
    EXPECT_NEAR(inPlane.y, -3.f * sw, 1e-5f);
  }
}

// Mean motions of the inner planets in degrees per Julian century.
TEST(PlanetPosition, InnerPlanetsOfTheSolarSystemRunAtTheirOwnRates) {
  struct Case {
    const char* englishName;
    double degreesPerCentury;
  };
  const Case cases[] = {{"Mercury", 149472.67411175},
                        {"Venus", 58517.81538729},
                        {"Earth", 35999.37244981},
                        {"Mars", 19140.30268499}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.englishName);
    StarSystem s;
    // The own rate needs both this flag and a matching English name, which is set below.
    s.system.setIsSolarSystem(true);
    Planet* planet = s.addPlanet(s.star);
    planet->setIdentifierEnglish(c.englishName);
    planet->setPeriod(makeValue(1000.0));  // whatever the catalogue says
    // The last value is a whole Julian century, in which small errors of the rate add up. Mercury
    // then makes 415 full turns and a rest of 72.67 degrees, and that rest is what the remainder
    // leaves to compare.
    for (float days : {10.f, 100.f, 36525.f}) {
      const Vector3 position = planet->getPositionAtTime(days, nullptr);
      const double expected =
          std::remainder(days * c.degreesPerCentury / 36525.0, 360.0) * kPi / 180.0;
      EXPECT_NEAR(std::atan2(position.y, position.x), expected, 1e-4) << days;
    }
    // The orbit diagram keeps the catalogue period.
    const Vector2 inPlane = planet->get2DPositionAtTime(250.f, nullptr);
    // 250 days are a quarter of the 1000-day catalogue period, hence a place on +y.
    EXPECT_NEAR(inPlane.x, 0.f, 1e-5f);
    EXPECT_NEAR(inPlane.y, 1.f, 1e-5f);
  }
}

TEST(PlanetPosition, OtherPlanetsKeepTheirPeriods) {
  struct Case {
    const char* name;
    const char* englishName;
    bool solarSystem;
  };
  // Jupiter keeps its period even inside the Solar System, and the name Earth alone is not enough
  // outside it.
  const Case cases[] = {{"Jupiter", "Jupiter", true},
                        {"an Earth outside the Solar System", "Earth", false},
                        {"a planet without English name", "", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StarSystem s;
    s.system.setIsSolarSystem(c.solarSystem);
    Planet* planet = s.addPlanet(s.star);
    planet->setIdentifierEnglish(c.englishName);
    planet->setPeriod(makeValue(4332.59));
    expectNear(planet->getPositionAtTime(4332.59f / 4, nullptr), {0.f, 1.f, 0.f}, 1e-5f);
  }
}

TEST(PlanetPosition, ParentChainIsPlacedAtTheRootTime) {
  StarSystem s;
  Planet* planet = s.addPlanet(s.star);
  planet->setPeriod(makeValue(4.0));
  Satellite* moon = s.addMoon(planet);
  moon->setSemiMajorAxis(makeValue(0.01f));
  moon->setPeriod(makeValue(1.0));
  // The moon a quarter period on, around its planet held at time 0.
  expectNear(moon->getPositionAtTime(0.25f, 0.f, nullptr), {1.f, 0.01f, 0.f}, 1e-5f);
  // The plain form moves both.
  expectNear(moon->getPositionAtTime(1.f, nullptr), {0.01f, 1.f, 0.f}, 1e-5f);
  EXPECT_NEAR(moon->getDistanceTo(planet, 0.3f), 0.01f, 1e-5f);
  // A null object stands for the origin, so this is the moon's distance from the star: 1 + 0.01.
  EXPECT_NEAR(moon->getDistanceTo(nullptr, 0.f), 1.01f, 1e-5f);
}

TEST(SatellitePosition, TiltedAboutYByItsDisplayInclinationAndBlindToItsPeriastron) {
  StarSystem s;
  Planet* planet = s.addPlanet(s.star);
  Satellite* moon = s.addMoon(planet);
  moon->setSemiMajorAxis(makeValue(0.5f));
  moon->setEccentricity(makeValue(0.2f));
  moon->setPeriod(makeValue(2.0));
  moon->setPeriastron(makeValue(1.3f));
  moon->setAscendingnode(makeValue(0.4f));
  moon->setInclination(makeValue(1.0f));  // only the display inclination counts
  // Periastron (0.4 AU from the planet) at time 0, whatever the moon's periastron says.
  expectNear(moon->getPositionAtTime(0.f, nullptr), {1.4f, 0.f, 0.f}, 1e-5f);
  moon->setPsoInclination(degrees(90.0));
  // A tilt of 90 degrees about y carries the moon's offset of 0.4 from x to z and leaves the
  // planet's place alone. The angle is applied in full, whereas a planet's inclination of 90
  // degrees would be shown as 0.
  expectNear(moon->getPositionAtTime(0.f, nullptr), {1.f, 0.f, 0.4f}, 1e-5f);
  // A moon has no in-plane place of its own.
  EXPECT_EQ(moon->get2DPositionAtTime(0.5f, nullptr), Vector2{});
  Satellite orphan;
  EXPECT_EQ(orphan.getPositionAtTime(0.5f, nullptr), Vector3{});
}

// The fixed point the other tests count on: with the star at the origin, a planet's position is
// also its offset from the star.
TEST(StarPosition, AStarOutsideABinaryStandsAtTheOrigin) {
  StarSystem s;
  EXPECT_EQ(s.star->getPositionAtTime(12.f, nullptr), Vector3{});
  EXPECT_EQ(s.star->get2DPositionAtTime(12.f, nullptr), Vector2{});
}

}  // namespace
}  // namespace halvorn
