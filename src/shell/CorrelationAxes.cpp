/*
 * Turns catalogue bodies into the numbers and coloured points of a scatter diagram. A row number
 * picks both the axis name and the quantity, and correlationAxisValue() tells three outcomes
 * apart: a number, NaN for a missing value, and an empty result for a planet that takes no part.
 * makeScatterPoints() asks it twice per planet and applies the logarithm rule on top. The chosen
 * rows live in one process-wide object, which makeScatterPoints() takes as an argument instead of
 * reading it itself.
 */
#include "shell/CorrelationAxes.h"

#include <array>
#include <cmath>
#include <numbers>

#include "catalogue/CatalogueBody.h"
#include "catalogue/ObjectCast.h"
#include "catalogue/Star.h"
#include "catalogue/System.h"

namespace halvorn {
namespace {

// The position is the row, so the order must match CorrelationAxis: index 7 is "Discovery year"
// and DiscoveryYear is 7. A shorter list still compiles and leaves null keys at its end.
constexpr std::array<const char*, kCorrelationAxisCount> kAxisKeys = {
    "Semi-major axis [AU]",   "Eccentricity",         "Orbital period [days]",
    "Mass [Jupiter]",         "Mass [Earth]",         "Host star metallicity",
    "Host star mass [Sun]",   "Discovery year",       "Planet radius [Jupiter]",
    "Planet radius [Earth]",  "Surface gravity [g]",  "Density [Jupiter]",
    "Distance [light years]", "Inclination [degree]",
};

// Quantities that the diagrams have always plotted at 0 when the catalogue has no value.
float orZero(float value) { return std::isnan(value) ? 0.f : value; }

const Star* hostStar(const CatalogueBody& planet) {
  const System* system = planet.system();
  return system == nullptr ? nullptr : system->firstStar();
}

}  // namespace

const char* correlationAxisKey(int row) {
  if (row < 0 || row >= kCorrelationAxisCount) return nullptr;
  return kAxisKeys[static_cast<std::size_t>(row)];
}

std::optional<float> correlationAxisValue(const CatalogueBody& planet, int row) {
  switch (static_cast<CorrelationAxis>(row)) {
    case CorrelationAxis::SemiMajorAxis:
      return orZero(planet.semiMajorAxis().value);
    case CorrelationAxis::Eccentricity:
      return orZero(planet.eccentricity().value);
    case CorrelationAxis::OrbitalPeriod:
      return orZero(static_cast<float>(planet.period().value));
    case CorrelationAxis::MassJupiter:
      return planet.mass().value;
    case CorrelationAxis::MassEarth:
      // A missing mass stays NaN through the product, so both mass rows keep the gap instead of
      // plotting 0.
      return planet.mass().value * kJupiterMassInEarthMasses;
    case CorrelationAxis::HostStarMetallicity: {
      const Star* star = hostStar(planet);
      // Two gaps differ here: no star gives NaN, a star without a metallicity gives 0.
      return star == nullptr ? kFloatNaN : orZero(star->metallicity().value);
    }
    case CorrelationAxis::HostStarMass: {
      const Star* star = hostStar(planet);
      return star == nullptr ? kFloatNaN : star->mass().value;
    }
    case CorrelationAxis::DiscoveryYear:
      if (planet.discoveryYear() < kFirstPlottedDiscoveryYear) return std::nullopt;
      return static_cast<float>(planet.discoveryYear());
    case CorrelationAxis::RadiusJupiter:
      return orZero(planet.radius().value);
    case CorrelationAxis::RadiusEarth:
      return orZero(planet.radius().value * kJupiterRadiusInEarthRadii);
    case CorrelationAxis::SurfaceGravity:
      return orZero(planet.surfaceGravity().value);
    case CorrelationAxis::Density:
      return orZero(planet.density().value);
    case CorrelationAxis::Distance: {
      const System* system = planet.system();
      const float parsec = system == nullptr ? kFloatNaN : system->distance().value;
      // Without a system the NaN passes through the product and becomes 0; 10 parsecs become 32.61
      // light years.
      return orZero(parsec * kLightYearsPerParsec);
    }
    case CorrelationAxis::Inclination:
      return orZero(static_cast<float>(static_cast<double>(planet.inclination().value) * 180.0 /
                                       std::numbers::pi));
  }
  // Reached by a row outside the enumeration, which the cast lets through unchanged.
  return 0.f;
}

float valueOfAxisForPlanet(const CatalogueBody& planet, int row) {
  return correlationAxisValue(planet, row).value_or(-1.f);
}

CorrelationChoices& correlationChoices() {
  static CorrelationChoices choices;
  return choices;
}

std::vector<ScatterPoint> makeScatterPoints(const std::vector<CatalogueBody*>& selection,
                                            const CorrelationChoices& choices,
                                            const System* solarSystem) {
  const bool logX = choices.logX();
  const bool logY = choices.logY();
  std::vector<ScatterPoint> points;
  for (const CatalogueBody* planet : selection) {
    if (planet == nullptr) continue;
    const auto x = correlationAxisValue(*planet, choices.selectedX);
    const auto y = correlationAxisValue(*planet, choices.selectedY);
    // Tests for presence, not for zero: a value of 0 goes on to the logarithm check.
    if (!x || !y) continue;
    // NaN compares false and so passes: it stays as a missing value.
    if ((logX && *x <= 0.f) || (logY && *y <= 0.f)) continue;
    ScatterPoint point;
    point.x = *x;
    point.y = *y;
    point.p = planet;
    // The null test keeps a planet without a system from matching a null solarSystem.
    point.color = solarSystem != nullptr && planet->system() == solarSystem
                      ? ScatterPoint::SolarSystem
                      : ScatterPoint::Other;
    const Planet* asPlanet = objectCast<Planet>(planet);
    // Comes after the system colour so that a favourite in the Solar System shows as a favourite.
    if (asPlanet != nullptr && asPlanet->isFavorite()) point.color = ScatterPoint::Favorite;
    points.push_back(point);
  }
  return points;
}

}  // namespace halvorn
