/*
 * Checks how planets become scatter plot points: valueOfAxisForPlanet reads one number per axis,
 * and makeScatterPoints turns a selection into points, leaving planets out by value and scale and
 * colouring the rest. The fixture's helpers fill a System that owns its planets and stars, while
 * selection holds raw pointers to the planets in the order their points are expected. The tests
 * fix the values first, then the drop rules that build on them, then colours and the default
 * choices.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "catalogue/Planet.h"
#include "catalogue/Star.h"
#include "catalogue/System.h"
#include "shell/CorrelationAxes.h"

namespace halvorn {
namespace {

FloatE known(float value) { return makeValue(value); }

class CorrelationAxesTest : public testing::Test {
 protected:
  // The system adopts the planet and owns it, so the returned reference and the pointer in
  // selection stay good while the lists grow, for as long as the owner lives. The call also
  // appends to selection, so the order of addPlanet calls is the expected order of points.
  Planet& addPlanet(System& owner, const std::string& identifier) {
    Planet* planet = owner.adopt(std::make_unique<Planet>());
    planet->setIdentifier(identifier);
    planet->setSystem(&owner);
    owner.mutablePlanets().push_back(planet);
    selection.push_back(planet);
    return *planet;
  }
  Star& addStar(System& owner) {
    Star* star = owner.adopt(std::make_unique<Star>());
    owner.mutableStars().push_back(star);
    return *star;
  }
  // Identifiers of the points, in order.
  static std::vector<std::string> names(const std::vector<ScatterPoint>& points) {
    std::vector<std::string> result;
    for (const ScatterPoint& point : points) result.push_back(point.p->identifier());
    return result;
  }

  System system;
  std::vector<CatalogueBody*> selection;
};

TEST_F(CorrelationAxesTest, EveryRowReadsItsQuantityWithItsMissingValue) {
  Star& star = addStar(system);
  star.setMetallicity(known(0.12f));
  star.setMass(known(1.1f));
  system.setDistance(known(10.f));
  Planet& full = addPlanet(system, "full");
  full.setSemiMajorAxis(known(1.5f));
  full.setEccentricity(known(0.1f));
  full.setPeriod(makeValue(365.25));
  full.setMass(known(2.f));
  full.setDiscoveryYear(1995);
  full.setRadius(known(1.2f));
  full.setSurfaceGravity(known(2.5f));
  full.setDensity(known(0.8f));
  // The inclination is stored in radians and read in degrees: pi / 2 comes back as 90.
  full.setInclination(known(static_cast<float>(M_PI / 2)));
  // Only the year is set, so this planet shows what a missing value turns into: 0 for a quantity
  // such as the radius, but NaN for both masses. Host star values and distance still match the
  // full planet, because the two share one star and one system.
  Planet& empty = addPlanet(system, "empty");
  empty.setDiscoveryYear(2001);

  struct Row {
    CorrelationAxis axis;
    float full;
    float empty;  // NaN: kept as missing
  };
  const float nan = kFloatNaN;
  // The expected numbers include the unit conversions: a mass of 2 reads 2 on the Jupiter axis and
  // 2 × 317.8942 = 635.7884 on the Earth axis, and a distance of 10 reads 32.61, a factor of
  // 3.261.
  const Row rows[] = {
      {CorrelationAxis::SemiMajorAxis, 1.5f, 0.f},
      {CorrelationAxis::Eccentricity, 0.1f, 0.f},
      {CorrelationAxis::OrbitalPeriod, 365.25f, 0.f},
      {CorrelationAxis::MassJupiter, 2.f, nan},
      {CorrelationAxis::MassEarth, 2.f * 317.8942f, nan},
      {CorrelationAxis::HostStarMetallicity, 0.12f, 0.12f},
      {CorrelationAxis::HostStarMass, 1.1f, 1.1f},
      {CorrelationAxis::DiscoveryYear, 1995.f, 2001.f},
      {CorrelationAxis::RadiusJupiter, 1.2f, 0.f},
      {CorrelationAxis::RadiusEarth, 1.2f * 10.973299f, 0.f},
      {CorrelationAxis::SurfaceGravity, 2.5f, 0.f},
      {CorrelationAxis::Density, 0.8f, 0.f},
      {CorrelationAxis::Distance, 32.61f, 32.61f},
      {CorrelationAxis::Inclination, 90.f, 0.f},
  };
  // A new axis without a row here stops the test before the loop, so this table has to grow with
  // the enum.
  ASSERT_EQ(std::size(rows), static_cast<std::size_t>(kCorrelationAxisCount));
  for (const Row& row : rows) {
    const int index = static_cast<int>(row.axis);
    SCOPED_TRACE(correlationAxisKey(index));
    EXPECT_FLOAT_EQ(valueOfAxisForPlanet(full, index), row.full);
    // NaN is unequal to itself, so a float comparison could not confirm it.
    if (std::isnan(row.empty)) {
      EXPECT_TRUE(std::isnan(valueOfAxisForPlanet(empty, index)));
    } else {
      EXPECT_FLOAT_EQ(valueOfAxisForPlanet(empty, index), row.empty);
    }
  }
  // The valid indices are 0 to 13; one step past either end reads as 0, and index 14 has no key.
  EXPECT_EQ(valueOfAxisForPlanet(full, 14), 0.f);
  EXPECT_EQ(valueOfAxisForPlanet(full, -1), 0.f);
  EXPECT_EQ(correlationAxisKey(14), nullptr);
}

TEST_F(CorrelationAxesTest, PlanetWithoutStarHasNoHostStarValues) {
  Planet& planet = addPlanet(system, "rogue");
  EXPECT_TRUE(std::isnan(valueOfAxisForPlanet(planet, int(CorrelationAxis::HostStarMetallicity))));
  EXPECT_TRUE(std::isnan(valueOfAxisForPlanet(planet, int(CorrelationAxis::HostStarMass))));
}

TEST_F(CorrelationAxesTest, DropRules) {
  Star& star = addStar(system);
  star.setMetallicity(known(-1.f));  // a real, metal-poor star
  Planet& noAxis = addPlanet(system, "noAxis");
  noAxis.setDiscoveryYear(2000);
  noAxis.setMass(known(1.f));
  Planet& noMass = addPlanet(system, "noMass");
  noMass.setDiscoveryYear(2000);
  noMass.setSemiMajorAxis(known(0.5f));
  Planet& old = addPlanet(system, "old");
  old.setDiscoveryYear(1846);
  old.setSemiMajorAxis(known(30.f));
  old.setMass(known(0.05f));
  Planet& unknownYear = addPlanet(system, "unknownYear");
  unknownYear.setSemiMajorAxis(known(1.f));
  unknownYear.setMass(known(1.f));

  CorrelationChoices choices;  // semi-major axis against Earth masses, both logarithmic
  auto points = makeScatterPoints(selection, choices, nullptr);
  // No semi-major axis reads 0, which a log axis cannot show; a missing mass stays as NaN.
  EXPECT_EQ(names(points), (std::vector<std::string>{"noMass", "old", "unknownYear"}));
  EXPECT_TRUE(std::isnan(points[0].y));

  // Without a log axis, the 0 read for a missing semi-major axis can be drawn, so noAxis returns
  // at the front with x = 0.
  choices.selectedlog = CorrelationChoices::kLogNone;
  points = makeScatterPoints(selection, choices, nullptr);
  ASSERT_EQ(names(points).front(), "noAxis");
  EXPECT_EQ(points.front().x, 0.f);

  // A year before 1900 (or none) leaves the planet out on either axis.
  choices.selectedX = int(CorrelationAxis::DiscoveryYear);
  EXPECT_EQ(names(makeScatterPoints(selection, choices, nullptr)),
            (std::vector<std::string>{"noAxis", "noMass"}));
  choices.selectedX = int(CorrelationAxis::SemiMajorAxis);
  choices.selectedY = int(CorrelationAxis::DiscoveryYear);
  // The scale is still linear, so the semi-major axis of noAxis, read as 0, does not drop it. The
  // year alone decides, and the two planets of 2000 remain again.
  EXPECT_EQ(names(makeScatterPoints(selection, choices, nullptr)).size(), 2u);

  // A metallicity of −1 is a value like any other on a linear axis, and ≤ 0 on a log axis.
  choices.selectedY = int(CorrelationAxis::HostStarMetallicity);
  points = makeScatterPoints(selection, choices, nullptr);
  ASSERT_EQ(points.size(), 4u);
  EXPECT_EQ(points[0].y, -1.f);
  choices.selectedlog = CorrelationChoices::kLogYOnly;
  // The four planets share the one star, so −1 on the log axis drops them together.
  EXPECT_TRUE(makeScatterPoints(selection, choices, nullptr).empty());
}

TEST_F(CorrelationAxesTest, ColoursMarkTheSolarSystemAndFavourites) {
  System other;
  Planet& earth = addPlanet(system, "Earth");
  // Belongs to the Solar System and is a favourite, so it shows which colour wins: Favorite.
  Planet& favouriteEarth = addPlanet(system, "Mars");
  favouriteEarth.setIsFavorite(true);
  Planet* outside = other.adopt(std::make_unique<Planet>());
  outside->setIdentifier("outside");
  outside->setSystem(&other);
  Planet* favourite = other.adopt(std::make_unique<Planet>());
  favourite->setIdentifier("favourite");
  favourite->setSystem(&other);
  favourite->setIsFavorite(true);
  selection.push_back(outside);
  selection.push_back(favourite);
  for (CatalogueBody* body : selection) body->setSemiMajorAxis(known(1.f));
  // The other three masses stay NaN, which does not drop a point, so four points are expected.
  earth.setMass(known(0.003f));

  CorrelationChoices choices;
  choices.selectedlog = CorrelationChoices::kLogNone;
  const auto points = makeScatterPoints(selection, choices, &system);
  ASSERT_EQ(points.size(), 4u);
  EXPECT_EQ(points[0].color, ScatterPoint::SolarSystem);
  EXPECT_EQ(points[1].color, ScatterPoint::Favorite);
  EXPECT_EQ(points[2].color, ScatterPoint::Other);
  EXPECT_EQ(points[3].color, ScatterPoint::Favorite);
}

TEST(CorrelationChoicesTest, StartWithSemiMajorAxisAgainstEarthMassesLogLog) {
  const CorrelationChoices initial;
  EXPECT_EQ(initial.selectedX, int(CorrelationAxis::SemiMajorAxis));
  EXPECT_EQ(initial.selectedY, int(CorrelationAxis::MassEarth));
  EXPECT_TRUE(initial.logX());
  EXPECT_TRUE(initial.logY());
  CorrelationChoices choices;
  // The row is the value of selectedlog, the columns are x and y: 1 makes only x logarithmic, 2
  // only y, 3 both.
  const bool expected[4][2] = {{false, false}, {true, false}, {false, true}, {true, true}};
  for (int log = 0; log < 4; ++log) {
    choices.selectedlog = log;
    EXPECT_EQ(choices.logX(), expected[log][0]) << log;
    EXPECT_EQ(choices.logY(), expected[log][1]) << log;
  }
}

}  // namespace
}  // namespace halvorn
