/*
 * Checks the quantities that are worked out, not read: default temperatures, identifiers,
 * habitable zones, orbits, gravity and density. Each test reads a small document and looks at the
 * finished objects, since the calculations run as part of reading. They build on one another: a
 * star's mass and temperature feed its zone and the orbits around it, binaries combine their
 * components, and moons use the mass of their planet. Given values take precedence over derived
 * ones, except for an incomplete zone, and a quantity that cannot be derived stays missing instead
 * of becoming infinite.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ReadCatalogue.h"
#include "catalogue/Binary.h"
#include "catalogue/Planet.h"
#include "catalogue/Satellite.h"
#include "catalogue/Star.h"
#include "catalogue/System.h"

namespace halvorn {
namespace {

using test::inSystems;
using test::ReadCatalogue;

constexpr float n = kFloatNaN;

// Gives the first star; at() throws if the document produced none.
Star& starOf(ReadCatalogue& read) { return *read.system().stars().at(0); }

TEST(StarFinishing, SpectralClassAndDefaultTemperature) {
  struct Case {
    const char* type;
    const char* temperature;  // element or empty
    const char* main;
    float expected;  // NaN: stays missing
  };
  // The first letter of the type selects the temperature, so G8 gives 5500. A letter without an
  // entry of its own, such as L, also gets 5500, but without a type nothing is filled in. A given
  // temperature is kept, as 4800 shows for K2V.
  const Case cases[] = {
      {"K2V", "", "K", 4000}, {"G8", "", "G", 5500},
      {"", "", "", n},        {"O5", "", "O", 40000},
      {"B1", "", "B", 20000}, {"A0", "", "A", 8500},
      {"F5", "", "F", 6500},  {"M4", "", "M", 3000},
      {"L2", "", "L", 5500},  {"K2V", "<temperature>4800</temperature>", "K", 4800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const std::string type =
        *c.type ? std::string("<spectraltype>") + c.type + "</spectraltype>" : "";
    ReadCatalogue read(inSystems("<system><star>" + type + c.temperature + "</star></system>"));
    const Star& star = starOf(read);
    EXPECT_EQ(star.spectralTypeMain(), c.main);
    if (std::isnan(c.expected)) {
      EXPECT_FALSE(star.temperature().hasValue());
    } else {
      EXPECT_FLOAT_EQ(star.temperature().value, c.expected);
      EXPECT_TRUE(std::isnan(star.temperature().error_minus));
    }
  }
}

TEST(StarFinishing, IdentifierFromNamesOrFirstPlanet) {
  struct Case {
    const char* star;
    const char* firstPlanetName;
    const char* expected;
  };
  // A given id comes first, then the star's first name, then the first planet's name without its
  // suffix. The suffix is a space and one character, so "x b" gives "x", while "Mercury" has none
  // and is used whole. The planet comes after the star has closed, so this can be settled only
  // later, with the rest of the system known.
  const Case cases[] = {
      {"", "Kepler-1 b", "Kepler-1"},
      {"", "PSR B1257+12 A", "PSR B1257+12"},
      {"", "Mercury", "Mercury"},
      {"", "x b", "x"},
      {"", "Ω é", "Ω"},  // the suffix is one character, however many bytes it takes
      {"<name>Alpha</name><name>Beta</name>", "Alpha b", "Alpha"},
      {"<id>given</id><name>Alpha</name>", "Alpha b", "given"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstPlanetName);
    ReadCatalogue read(inSystems(std::string("<system><star>") + c.star + "</star><planet><name>" +
                                 c.firstPlanetName + "</name></planet></system>"));
    EXPECT_EQ(starOf(read).identifier(), c.expected);
  }
}

TEST(StarFinishing, HabitableZone) {
  struct Case {
    const char* name;
    const char* elements;
    float inner, inner2, outer, outer2;
  };
  // The distances scale with the square root of a power of the mass, and the exponent depends on
  // the mass: 3.5 for three suns, a factor of about 6.84, but 4 for exactly two, a factor of 4.
  // The case of two fixes which side of the boundary it belongs to.
  const double r3 = std::sqrt(std::pow(3.0, 3.5));
  const double r2 = std::sqrt(std::pow(2.0, 4.0));
  // Without temperature T' is −200.
  const double t = -200;
  // At 5700 the temperature terms vanish and one sun gives the bare constants. With nothing known
  // the mass counts as one sun. Given bounds are used only when all four are there, and then a
  // mass of 5 changes nothing. With three given, all four are calculated and the given ones
  // dropped.
  const Case cases[] = {
      {"sun-like", "<mass>1</mass><temperature>5700</temperature>", 0.95f, 0.68f, 1.67f, 1.95f},
      {"three suns", "<mass>3</mass><temperature>5700</temperature>", float(r3 * 0.95),
       float(r3 * 0.68), float(r3 * 1.67), float(r3 * 1.95)},
      {"exactly two suns", "<mass>2</mass><temperature>5700</temperature>", float(r2 * 0.95),
       float(r2 * 0.68), float(r2 * 1.67), float(r2 * 1.95)},
      {"nothing known", "", float(0.95 - 2.7619e-9 * t - 3.8095e-9 * t * t),
       float(0.68 - 2.7619e-9 * t - 3.8095e-9 * t * t),
       float(1.67 - 1.3786e-4 * t - 1.4286e-9 * t * t),
       float(1.95 - 1.3786e-4 * t - 1.4286e-9 * t * t)},
      {"all four given",
       "<HZinner>1</HZinner><HZouter>2</HZouter><HZinner2>0.5</HZinner2>"
       "<HZouter2>3</HZouter2><mass>5</mass>",
       1, 0.5f, 2, 3},
      {"three given",
       "<HZinner>1</HZinner><HZouter>2</HZouter><HZinner2>0.5</HZinner2>"
       "<mass>1</mass><temperature>5700</temperature>",
       0.95f, 0.68f, 1.67f, 1.95f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReadCatalogue read(inSystems(std::string("<system><star>") + c.elements + "</star></system>"));
    const Star& star = starOf(read);
    EXPECT_FLOAT_EQ(star.HZinner(), c.inner);
    EXPECT_FLOAT_EQ(star.HZinner2(), c.inner2);
    EXPECT_FLOAT_EQ(star.HZouter(), c.outer);
    EXPECT_FLOAT_EQ(star.HZouter2(), c.outer2);
  }
}

TEST(BinaryFinishing, MassOrbitAndZoneOfThePair) {
  ReadCatalogue read(inSystems(R"(<system><binary><semimajoraxis errorplus="0.1">1</semimajoraxis>
      <star><mass errorminus="0.3" errorplus="0.1">1</mass><temperature>5700</temperature></star>
      <star><mass errorminus="0.4" errorplus="0.1">1</mass><temperature>5700</temperature></star>
      </binary></system>)"));
  const auto& binary = static_cast<const Binary&>(*read.system().host());
  EXPECT_FLOAT_EQ(binary.mass().value, 2.f);
  // Errors add in quadrature, separately for each side: sqrt(0.09 + 0.16) = 0.5 here, and
  // sqrt(0.01 + 0.01) for the other.
  EXPECT_FLOAT_EQ(binary.mass().error_minus, 0.5f);
  EXPECT_FLOAT_EQ(binary.mass().error_plus, std::sqrt(0.02f));
  // The two stars contribute 1 + 1 and the root of that is the factor. Treating the pair as a
  // single star of mass 2 would give 4 instead.
  EXPECT_FLOAT_EQ(binary.HZinner(), static_cast<float>(0.95 * std::sqrt(2.0)));
  EXPECT_FLOAT_EQ(binary.HZouter2(), static_cast<float>(1.95 * std::sqrt(2.0)));
  EXPECT_FLOAT_EQ(binary.period().value, static_cast<float>(365.194075535 * std::sqrt(0.5f)));
  // The axis has only its plus error, and that one side is enough to give the period an error.
  EXPECT_FALSE(std::isnan(binary.period().error_minus));
}

// The zone collapses to 0 at both ends although all the masses are known and add up to 2. The
// bounds are included, so a planet at distance 0 counts as inside and one at 1 does not.
TEST(BinaryFinishing, PairWithAnInnerBinaryHasNoZone) {
  ReadCatalogue read(inSystems(R"(<system><binary>
      <star><mass>1</mass></star><binary><star><mass>0.5</mass></star><star><mass>0.5</mass></star>
      </binary><planet><semimajoraxis>1</semimajoraxis></planet><planet><semimajoraxis>0</semimajoraxis>
      </planet></binary></system>)"));
  const auto& binary = static_cast<const Binary&>(*read.system().host());
  EXPECT_FLOAT_EQ(binary.mass().value, 2.f);
  EXPECT_EQ(binary.HZinner2(), 0.f);
  EXPECT_EQ(binary.HZouter2(), 0.f);
  EXPECT_FALSE(read.system().planets()[0]->isInHabitableZone());
  EXPECT_TRUE(read.system().planets()[1]->isInHabitableZone());
}

// A zero mass or temperature is treated like a missing one: each star counts as one sun at 5500,
// which gives the factor sqrt(2).
TEST(BinaryFinishing, ComponentsWithoutUsableValuesCountAsTheSun) {
  ReadCatalogue read(inSystems(R"(<system><binary>
      <star><mass>0</mass><temperature>0</temperature></star><star></star></binary></system>)"));
  const auto& binary = static_cast<const Binary&>(*read.system().host());
  const double t = -200;  // (5500 + 5500) / 2 − 5700
  EXPECT_FLOAT_EQ(binary.HZinner2(),
                  static_cast<float>(std::sqrt(2.0) * (0.68 - 2.7619e-9 * t - 3.8095e-9 * t * t)));
}

TEST(PlanetFinishing, OrbitCompletionByKeplersLaw) {
  struct Case {
    const char* name;
    const char* star;  // the parent's elements; null for a planet directly under its system
    const char* planet;
    double period;
    float axis;
    bool periodError;
  };
  // The period is 365.194075535 times sqrt(a³ / M), with the axis in astronomical units and the
  // mass in suns: an axis of 4 gives a factor of 8, and four suns halve the period. A missing or
  // zero parent mass, or no parent, counts as one sun. When both values are given they stay as
  // they are, even where they do not fit together.
  const Case cases[] = {
      {"period from axis", "<mass>1</mass>", "<semimajoraxis>1</semimajoraxis>", 365.194075535, 1,
       false},
      {"axis from period", "<mass>1</mass>", "<period>365.194075535</period>", 365.194075535, 1,
       false},
      {"period with errors", "<mass errorplus=\"0.1\">1</mass>",
       "<semimajoraxis errorminus=\"0.01\" errorplus=\"0.02\">1</semimajoraxis>", 365.194075535, 1,
       true},
      {"four suns", "<mass>4</mass>", "<semimajoraxis>1</semimajoraxis>", 365.194075535 / 2, 1,
       false},
      {"parent without mass", "", "<semimajoraxis>4</semimajoraxis>", 365.194075535 * 8, 4, false},
      {"parent of zero mass", "<mass>0</mass>", "<semimajoraxis>4</semimajoraxis>",
       365.194075535 * 8, 4, false},
      {"no parent", nullptr, "<semimajoraxis>4</semimajoraxis>", 365.194075535 * 8, 4, false},
      {"no parent, from period", nullptr, "<period>2921.5526</period>", 2921.5526, 4, false},
      {"both given", "<mass>1</mass>", "<period>10</period><semimajoraxis>7</semimajoraxis>", 10, 7,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string planet = std::string("<planet>") + c.planet + "</planet>";
    const std::string xml =
        c.star != nullptr ? "<system><star>" + std::string(c.star) + planet + "</star></system>"
                          : "<system><star/>" + planet + "</system>";
    ReadCatalogue read(inSystems(xml));
    const Planet& p = *read.system().planets()[0];
    EXPECT_NEAR(p.period().value, c.period, c.period * 1e-6);
    EXPECT_NEAR(p.semiMajorAxis().value, c.axis, c.axis * 1e-5);
    EXPECT_TRUE(std::isfinite(p.period().value));
    // The period gets an error only where both the mass and the axis have one, and it is the same
    // on both sides.
    EXPECT_EQ(!std::isnan(p.period().error_minus), c.periodError);
    if (c.periodError) {
      EXPECT_EQ(p.period().error_minus, p.period().error_plus);
    }
  }
}

TEST(PlanetFinishing, AYearAroundOneSunIsExactlyOneAstronomicalUnit) {
  // The strings leave the star open, because the planet and the closing tag are added below. A
  // mass of 1 and no mass must give the same result.
  for (const char* star : {"<star><mass>1</mass>", "<star>"}) {
    SCOPED_TRACE(star);
    ReadCatalogue read(
        inSystems(std::string("<system>") + star +
                  "<planet><period>365.194075535</period></planet></star></system>"));
    // Compared exactly, not within a tolerance: rounding on the way must not leave the axis
    // slightly beside 1.
    EXPECT_EQ(read.system().planets()[0]->semiMajorAxis().value, 1.f);
  }
}

TEST(PlanetFinishing, PeriodErrorPropagation) {
  ReadCatalogue read(inSystems(R"(<system><star><mass errorminus="0.05" errorplus="0.1">2</mass>
      <planet><semimajoraxis errorminus="0.03" errorplus="0.02">3</semimajoraxis></planet></star></system>)"));
  const Planet& p = *read.system().planets()[0];
  // Of each pair of errors the larger one counts, 0.03 for the axis and 0.1 for the mass. The
  // factors below are the derivatives of the period: 1.5 times 365.194075535 for the axis and -0.5
  // times it for the mass. The result is about 39.1.
  const double a = 3, M = 2, sa = 0.03, sM = 0.1;
  const double expected =
      std::sqrt(std::pow(sa * 547.7911133025 * std::sqrt(a / M), 2) +
                std::pow(sM * -182.5970377675 * std::sqrt(a * a * a / (M * M * M)), 2));
  EXPECT_NEAR(p.period().error_minus, expected, expected * 1e-5);
  EXPECT_NEAR(p.period().value, 365.194075535 * std::sqrt(27.0 / 2), 1e-3);
}

TEST(PlanetFinishing, SurfaceGravityAndDensity) {
  struct Case {
    const char* elements;
    float gravity, gravityError, density, densityError;
  };
  // Gravity goes with m / r² and density with m / r³, so mass 8 and radius 2 give twice the
  // gravity and a density of 1. A radius error of 10 percent becomes 20 percent in gravity and 30
  // percent in density. A mass error given as 0 allows this, whereas a missing one leaves the
  // result without errors. A radius of 0 gives no value, not infinity.
  const Case cases[] = {
      {"<mass>1</mass><radius>1</radius>", 2.6400257f, n, 1, n},
      {R"(<mass errorminus="0" errorplus="0">1</mass><radius errorminus="0.1" errorplus="0.1">1</radius>)",
       2.6400257f, 0.52800514f, 1, 0.3f},
      {R"(<mass>1</mass><radius errorminus="0.1" errorplus="0.1">1</radius>)", 2.6400257f, n, 1, n},
      {"<mass>8</mass><radius>2</radius>", 2.6400257f * 2, n, 1, n},
      {"<mass>1</mass>", n, n, n, n},
      {"<radius>1</radius>", n, n, n, n},
      {"<mass>1</mass><radius>0</radius>", n, n, n, n},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elements);
    ReadCatalogue read(
        inSystems(std::string("<system><planet>") + c.elements + "</planet></system>"));
    const Planet& p = *read.system().planets()[0];
    const auto expectField = [](float actual, float expected) {
      if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << actual;
      } else {
        EXPECT_FLOAT_EQ(actual, expected);
      }
    };
    expectField(p.surfaceGravity().value, c.gravity);
    expectField(p.surfaceGravity().error_plus, c.gravityError);
    expectField(p.density().value, c.density);
    expectField(p.density().error_minus, c.densityError);
  }
}

TEST(MoonFinishing, OrbitAroundThePlanetInSolarMasses) {
  ReadCatalogue read(inSystems(R"(<system><star><planet><mass>1</mass><name>J</name>
      <satellite><semimajoraxis>0.01</semimajoraxis><mass>0.0001</mass><radius>0.1</radius></satellite>
      </planet><planet><name>massless</name><mass>0</mass><satellite><semimajoraxis>0.01</semimajoraxis>
      </satellite><satellite><period>5</period></satellite></planet><planet><name>unknown</name>
      <satellite><semimajoraxis>0.01</semimajoraxis></satellite></planet></star></system>)"));
  const System& system = read.system();
  const Satellite& moon = *system.satellites()[0];
  // The planet's mass of 1 expressed in solar masses. With an axis of 0.01 the period comes to
  // about 11.8.
  const double M = 0.0009547919;
  EXPECT_NEAR(moon.period().value, 365.194075535 * std::sqrt(1e-6 / M), 1e-3);
  EXPECT_FLOAT_EQ(moon.surfaceGravity().value, static_cast<float>(2.6400257 * 0.0001 / 0.01));
  // Around a planet of zero or unknown mass the orbit stays as given, never infinite or zero.
  for (std::size_t i = 1; i < 4; ++i) {
    SCOPED_TRACE(i);
    const Satellite& other = *system.satellites()[i];
    EXPECT_FALSE(std::isinf(other.period().value));
    // A missing axis is NaN, which differs from 0, so this also passes for the moon that has only
    // a period.
    EXPECT_NE(other.semiMajorAxis().value, 0.f);
  }
  EXPECT_FALSE(system.satellites()[1]->period().hasValue());
  EXPECT_FALSE(system.satellites()[2]->semiMajorAxis().hasValue());
  EXPECT_EQ(read.catalogue.planetAll.back(), system.satellites()[3]);  // moons finish last
}

TEST(HabitableZoneTest, WideZoneOfTheParentBoundsIncluded) {
  struct Case {
    const char* axis;
    bool inZone;
  };
  // An axis of 0.68 counts although it lies inside the narrower bound of 0.95, so the outer pair
  // of bounds decides, with both ends included. Without an axis or a period there is nothing to
  // compare, and the planet is outside.
  const Case cases[] = {
      {"<semimajoraxis>0.68</semimajoraxis>", true}, {"<semimajoraxis>1.95</semimajoraxis>", true},
      {"<semimajoraxis>1</semimajoraxis>", true},    {"<semimajoraxis>0.6</semimajoraxis>", false},
      {"<semimajoraxis>2</semimajoraxis>", false},   {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.axis);
    ReadCatalogue read(inSystems(
        std::string(
            "<system><star><HZinner>0.95</HZinner><HZouter>1.67</HZouter><HZinner2>0.68</HZinner2>"
            "<HZouter2>1.95</HZouter2><planet>") +
        c.axis + "</planet></star></system>"));
    EXPECT_EQ(read.system().planets()[0]->isInHabitableZone(), c.inZone);
  }
  // Without a parent there is no zone, so even a distance of 1 does not count.
  ReadCatalogue rogue(
      inSystems("<system><planet><semimajoraxis>1</semimajoraxis></planet></system>"));
  EXPECT_FALSE(rogue.system().planets()[0]->isInHabitableZone());
}

}  // namespace
}  // namespace halvorn
