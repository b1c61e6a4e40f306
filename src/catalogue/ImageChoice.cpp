/*
 * Picks a picture name for a planet or moon from its English name or its orbit and mass, and
 * stores it in the body. A Solar System planet is recognised by name; any other is sorted into an
 * orbit class and a mass class, which together index a table of artist's pictures. A moon gets a
 * picture of its own only if the bundle has one. The getImage functions run this choice only while
 * the body's image name is empty.
 */
#include "catalogue/ImageChoice.h"

#include <array>
#include <cctype>
#include <cmath>

#include "catalogue/Planet.h"
#include "catalogue/Satellite.h"

namespace halvorn::image_choice {
namespace {

constexpr std::array<std::string_view, 9> kSolarSystemPlanets = {
    "Mercury", "Venus", "Earth", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto"};

// The catalogue's old mark of an unknown mass.
constexpr float kUnknownMassMark = -1.f;

constexpr double kColdPeriod = 500;        // days, above
constexpr double kHotPeriod = 50;          // days, below
constexpr float kColdSemiMajorAxis = 2.f;  // AU, above
constexpr float kHotSemiMajorAxis = 0.2f;  // AU, below

}  // namespace

// Upper bounds are exclusive: 0.05 falls in Below0_1, while 0.1 is already a Giant.
MassClass massClass(const FloatE& mass) {
  const float m = mass.value;
  // A missing mass is a giant, like the catalogue's −1 mark; both are tested first, since −1
  // would otherwise pass as the smallest class.
  if (std::isnan(m) || m == kUnknownMassMark) return MassClass::Giant;
  if (m < 0.001f) return MassClass::Below0_001;
  if (m < 0.01f) return MassClass::Below0_01;
  if (m < 0.1f) return MassClass::Below0_1;
  return MassClass::Giant;
}

// The period decides when it is below 50 or above 500 days; otherwise the semi-major axis does.
// NaN fails every comparison, so a missing period falls through to the axis, and with both missing
// the orbit is Temperate. A period of 100 days with an axis of 0.15 AU is Hot.
OrbitClass orbitClass(const DoubleE& period, const FloatE& semiMajorAxis) {
  const double p = period.value;
  if (p > kColdPeriod) return OrbitClass::Cold;
  if (p < kHotPeriod) return OrbitClass::Hot;
  const float a = semiMajorAxis.value;
  if (a > kColdSemiMajorAxis) return OrbitClass::Cold;
  if (a < kHotSemiMajorAxis) return OrbitClass::Hot;
  return OrbitClass::Temperate;
}

std::string_view artistImage(OrbitClass orbit, MassClass mass) {
  static constexpr std::array<std::array<std::string_view, 4>, 3> kPictures = {{
      {"subterrestrial3", "terrestrial4", "terrestrial2", "jupiter1"},  // cold
      {"subterrestrial1", "terrestrial1", "terrestrial1", "jupiter4"},  // hot
      {"subterrestrial2", "earth1", "terrestrial3", "jupiter3"},        // temperate
  }};
  // Rows follow the order of OrbitClass and columns that of MassClass, so reordering either enum
  // must reorder the table. Hot and Giant read row 1, column 3: "jupiter4".
  return kPictures[static_cast<int>(orbit)][static_cast<int>(mass)];
}

std::string planetImageName(const Planet& planet) {
  for (std::string_view name : kSolarSystemPlanets) {
    // The match is exact, including case. "Earth" becomes "ssearth", without the ".png" that moon
    // names carry.
    if (planet.identifierEnglish() == name) {
      std::string image = "ss";
      for (char c : name) image += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return image;
    }
  }
  return std::string(
      artistImage(orbitClass(planet.period(), planet.semiMajorAxis()), massClass(planet.mass())));
}

std::string satelliteImageName(const Satellite& satellite,
                               const std::function<bool(const std::string&)>& bundleHasImage) {
  const std::string& name = satellite.identifierEnglish();
  // The name becomes part of a file name: only a plain name can match a bundle picture.
  const bool plain = !name.empty() && name.find('/') == std::string::npos &&
                     name.find('\\') == std::string::npos && name.find("..") == std::string::npos;
  if (plain) {
    const std::string candidate = "s" + name + ".png";
    // An empty callback is tested first because calling it would throw; the moon then gets the
    // generic picture.
    if (bundleHasImage && bundleHasImage(candidate)) return candidate;
  }
  return kGenericMoon;
}

const std::string& getImage(Planet& planet) {
  // A name already stored wins, so later changes to the mass or period leave the picture as it is.
  if (planet.image().empty()) planet.setImage(planetImageName(planet));
  return planet.image();
}

const std::string& getImage(Satellite& satellite,
                            const std::function<bool(const std::string&)>& bundleHasImage) {
  // The generic name is stored too, so a picture missing on the first call is not asked for again.
  if (satellite.image().empty()) satellite.setImage(satelliteImageName(satellite, bundleHasImage));
  return satellite.image();
}

}  // namespace halvorn::image_choice
