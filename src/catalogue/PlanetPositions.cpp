#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <string_view>

#include "catalogue/Kepler.h"
#include "catalogue/Orbit.h"
#include "catalogue/Planet.h"
#include "catalogue/PlanetarySystemObject.h"
#include "catalogue/Satellite.h"
#include "catalogue/Star.h"
#include "catalogue/System.h"

namespace halvorn {

namespace {

struct MeanMotion {
  std::string_view englishName;
  double degreesPerJulianCentury;
};

// The inner planets of the Solar System advance at their own mean motions, whatever period the
// catalogue gives them, so that the Earth and its neighbours stand where they are on the sky.
constexpr std::array<MeanMotion, 4> kInnerPlanetMotions{{
    {"Mercury", 149472.67411175},
    {"Venus", 58517.81538729},
    {"Earth", 35999.37244981},
    {"Mars", 19140.30268499},
}};

constexpr double kDaysPerJulianCentury = 36525.0;

// Returns nothing for a body outside the Solar System or not in the table, and the caller then
// keeps the anomaly from the orbit elements. The system is checked first, so a planet elsewhere
// that shares one of these names is unaffected.
std::optional<double> innerPlanetMotion(const Planet& planet) {
  if (planet.system() == nullptr || !planet.system()->isSolarSystem()) {
    return std::nullopt;
  }
  for (const MeanMotion& motion : kInnerPlanetMotions) {
    if (planet.identifierEnglish() == motion.englishName) {
      return motion.degreesPerJulianCentury;
    }
  }
  return std::nullopt;
}

}  // namespace

Vector3 PlanetarySystemObject::getPositionAtTime(float, float, const PlanetarySystemObject*) const {
  return {};
}

Vector2 PlanetarySystemObject::get2DPositionAtTime(float, const PlanetarySystemObject*) const {
  return {};
}

float PlanetarySystemObject::getDistanceTo(const PlanetarySystemObject* other, float time) const {
  return distanceBetween(getPositionAtTime(time, nullptr), positionOf(other, time));
}

Vector3 PlanetarySystemObject::positionOf(const PlanetarySystemObject* object, float time,
                                          const PlanetarySystemObject* asker) {
  return object != nullptr ? object->getPositionAtTime(time, asker) : Vector3{};
}

Vector3 Star::getPositionAtTime(float time, float rootTime, const PlanetarySystemObject*) const {
  // Both times go on unchanged, so the root moves at `time` while whatever is above it is placed
  // at `rootTime`.
  return root() != nullptr ? root()->getPositionAtTime(time, rootTime, this) : Vector3{};
}

Vector2 Star::get2DPositionAtTime(float time, const PlanetarySystemObject*) const {
  return root() != nullptr ? root()->get2DPositionAtTime(time, this) : Vector2{};
}

Vector3 Planet::getPositionAtTime(float time, float rootTime, const PlanetarySystemObject*) const {
  if (root() == nullptr) {
    return {};
  }
  const Vector3 parent = root()->getPositionAtTime(rootTime, this);
  const OrbitElements elements = orbitElementsOf(*this);
  double meanAnomaly = elements.meanAnomalyAt(time);
  if (const std::optional<double> motion = innerPlanetMotion(*this)) {
    meanAnomaly = elements.meanLongitude +
                  time * *motion / kDaysPerJulianCentury * std::numbers::pi / 180.0 -
                  elements.longitudeOfPeriastron();
  }
  const Vector2 offset = keplerOffset(meanAnomaly, elements.eccentricity, elements.semiMajorAxis);
  return parent + orientOrbit(offset, displayInclination(elements.inclination),
                              elements.ascendingNode, elements.argumentOfPeriastron());
}

Vector2 Planet::get2DPositionAtTime(float time, const PlanetarySystemObject*) const {
  if (root() == nullptr) {
    return {};
  }
  const OrbitElements elements = orbitElementsOf(*this);
  const Vector2 offset =
      keplerOffset(elements.meanAnomalyAt(time), elements.eccentricity, elements.semiMajorAxis);
  // Turned by the periastron angle as the catalogue writes it, as the orbit diagram turns the
  // ellipse it draws: from the equinox in the Solar System, from the node elsewhere.
  return turnInPlane(offset, elements.periastron);
}

Vector3 Satellite::getPositionAtTime(float time, float rootTime,
                                     const PlanetarySystemObject*) const {
  if (root() == nullptr) {
    return {};
  }
  const Vector3 parent = root()->getPositionAtTime(rootTime, this);
  const OrbitElements elements = orbitElementsOf(*this);
  // A moon's orbit is drawn from its mean longitude alone: its node and periastron are not used.
  const double meanAnomaly =
      elements.meanLongitude + 2.0 * std::numbers::pi * time / elements.period;
  const Vector2 offset = keplerOffset(meanAnomaly, elements.eccentricity, elements.semiMajorAxis);
  const float inclination = psoInclination();
  // The tilt splits x between x and z and leaves y alone, so the distance from the planet is kept;
  // at inclination 0 the orbit lies in the xy plane.
  return parent +
         Vector3{offset.x * std::cos(inclination), offset.y, offset.x * std::sin(inclination)};
}

}  // namespace halvorn
