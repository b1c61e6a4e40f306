/*
 * Checks which picture name is chosen for a planet or a satellite. For planets, a solar system
 * name comes first, and otherwise the orbit picks a temperature group and the mass a size within
 * it. The choice made through getImage is stored on the planet and not recomputed. For satellites,
 * a predicate tells whether a picture of their own exists, with a generic moon as the fallback.
 */
#include <gtest/gtest.h>

#include <set>

#include "catalogue/ImageChoice.h"
#include "catalogue/Planet.h"
#include "catalogue/Satellite.h"

namespace halvorn {
namespace {

const float n = kFloatNaN;
const double dn = kDoubleNaN;

// Only the value is set; errors and limits stay NaN. Passing NaN for an argument makes that
// quantity unknown.
std::unique_ptr<Planet> planet(float mass, double period, float semiMajorAxis) {
  auto p = std::make_unique<Planet>();
  p->setMass({mass, n, n, n, n});
  p->setPeriod({period, dn, dn, dn, dn});
  p->setSemiMajorAxis({semiMajorAxis, n, n, n, n});
  return p;
}

TEST(ImageChoice, ArtistsPictureByOrbitAndMass) {
  struct Case {
    const char* name;
    float mass;
    double period;
    float a;
    const char* image;
  };
  // A period above 500 days is cold and one below 50 is hot. In between, or with no period, a
  // semi-major axis above 2 AU is cold, below 0.2 AU is hot, and anything else, NaN included, is
  // temperate. Mass then splits at 0.001, 0.01 and 0.1, each edge belonging to the upper class.
  // For example, mass 2 with period 200 and axis 3 passes the period test undecided, turns cold by
  // its axis and gives "jupiter1".
  const Case cases[] = {
      // cold, by period
      {"cold tiny", 0.0005f, 1000, n, "subterrestrial3"},
      {"cold 0.005", 0.005f, 1000, n, "terrestrial4"},
      {"cold 0.05", 0.05f, 1000, n, "terrestrial2"},
      {"cold giant", 2.f, 1000, n, "jupiter1"},
      // hot, by period
      {"hot tiny", 0.0005f, 10, n, "subterrestrial1"},
      {"hot 0.005", 0.005f, 10, n, "terrestrial1"},
      {"hot 0.05", 0.05f, 10, n, "terrestrial1"},
      {"hot giant", 2.f, 10, n, "jupiter4"},
      // temperate: period between 50 and 500 days, the semi-major axis decides
      {"temperate tiny", 0.0005f, 200, 1.f, "subterrestrial2"},
      {"temperate 0.005", 0.005f, 200, 1.f, "earth1"},
      {"temperate 0.05", 0.05f, 200, 1.f, "terrestrial3"},
      {"temperate giant", 2.f, 200, 1.f, "jupiter3"},
      // class edges
      {"0.001 is class 1", 0.001f, 200, 1.f, "earth1"},
      {"0.01 is class 2", 0.01f, 200, 1.f, "terrestrial3"},
      {"0.1 is a giant", 0.1f, 200, 1.f, "jupiter3"},
      {"period 500 is not cold", 2.f, 500, n, "jupiter3"},
      {"period 50 is not hot", 2.f, 50, n, "jupiter3"},
      // the semi-major axis when the period is missing or in between
      {"no period, far", 2.f, dn, 2.5f, "jupiter1"},
      {"no period, close", 2.f, dn, 0.1f, "jupiter4"},
      {"period 200, far", 2.f, 200, 3.f, "jupiter1"},
      {"a of 2 AU is temperate", 2.f, dn, 2.f, "jupiter3"},
      {"a of 0.2 AU is temperate", 2.f, dn, 0.2f, "jupiter3"},
      {"the period wins over the semi-major axis", 2.f, 600, 0.1f, "jupiter1"},
      // missing masses are giants, tested before the classes
      {"nothing known", n, dn, n, "jupiter3"},
      {"mass mark -1", -1.f, 10, n, "jupiter4"},
      {"other negative masses are tiny", -0.5f, 10, n, "subterrestrial1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(image_choice::planetImageName(*planet(c.mass, c.period, c.a)), c.image);
  }
}

TEST(ImageChoice, SolarSystemPlanetsShowThemselves) {
  const char* names[] = {"Mercury", "Venus",  "Earth",   "Mars", "Jupiter",
                         "Saturn",  "Uranus", "Neptune", "Pluto"};
  for (const char* name : names) {
    auto p = planet(0.003f, 365, 1.f);  // would otherwise be "earth1"
    p->setIdentifierEnglish(name);
    // The expected name is the prefix plus the lowercased planet name, so "Mercury" gives
    // "ssmercury".
    std::string expected = std::string("ss") + name;
    for (char& c : expected) c = static_cast<char>(std::tolower(c));
    EXPECT_EQ(image_choice::planetImageName(*p), expected);
  }
  auto p = planet(0.003f, 365, 1.f);
  p->setIdentifierEnglish("earth");  // names match exactly
  EXPECT_EQ(image_choice::planetImageName(*p), "earth1");
}

TEST(ImageChoice, ChosenOnceAndKept) {
  auto p = planet(0.005f, 10, n);
  EXPECT_EQ(image_choice::getImage(*p), "terrestrial1");
  // With this period a fresh choice would be "terrestrial4", the cold picture for mass 0.005.
  // Getting "terrestrial1" again shows that getImage returns the stored name, so later changes to
  // the planet do not update its picture.
  p->setPeriod({1000, dn, dn, dn, dn});
  EXPECT_EQ(image_choice::getImage(*p), "terrestrial1");
  EXPECT_EQ(p->image(), "terrestrial1");
}

TEST(ImageChoice, SatelliteOwnPictureOrTheGenericMoon) {
  const std::set<std::string> bundle = {"sTitan.png", "sMoon.png"};
  // Stands in for the lookup of bundled files. It captures the set by reference, so the set must
  // outlive it.
  const auto has = [&](const std::string& name) { return bundle.count(name) > 0; };
  struct Case {
    const char* english;
    const char* image;
  };
  // The name looked up is "s", the English identifier and ".png". An unknown, empty or path-like
  // identifier matches no entry in the set and falls back to the moon.
  const Case cases[] = {
      {"Titan", "sTitan.png"},
      {"Kerberos", "sMoon.png"},
      {"", "sMoon.png"},
      {"../Titan", "sMoon.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.english);
    Satellite s;
    s.setIdentifierEnglish(c.english);
    EXPECT_EQ(image_choice::getImage(s, has), c.image);
  }
  Satellite titan;
  titan.setIdentifierEnglish("Titan");
  // Even a predicate that refuses everything yields "sMoon.png": the fallback is returned without
  // asking whether it exists.
  EXPECT_EQ(image_choice::getImage(titan, [](const std::string&) { return false; }), "sMoon.png");
}

}  // namespace
}  // namespace halvorn
