/*
 * Gathers orbital elements from catalogue objects and provides the rotations that place an orbit
 * in space. Both overloads of `orbitElementsOf` go through one template that replaces unusable
 * values with defaults, so later arithmetic starts from finite numbers. The functions keep no
 * state and can be called in any order.
 */
#include "catalogue/Orbit.h"

#include <cmath>
#include <numbers>

#include "catalogue/Binary.h"
#include "catalogue/CatalogueBody.h"
#include "catalogue/System.h"

namespace halvorn {

namespace {

// Looks at the value alone: a quantity known only by a limit gets the fallback too.
float valueOr(const FloatE& quantity, float fallback) {
  return std::isfinite(quantity.value) ? quantity.value : fallback;
}

// A negative period runs the orbit backwards; zero or a period that is not finite would put NaN
// or infinity into every position.
double periodOr(double period) {
  return std::isfinite(period) && period != 0.0 ? period : OrbitElements::kDefaultPeriod;
}

template <typename Object>
OrbitElements elementsOf(const Object& object, double period) {
  OrbitElements elements;
  elements.inclination = valueOr(object.inclination(), 0.f);
  elements.meanLongitude = valueOr(object.longitude(), 0.f);
  elements.periastron = valueOr(object.periastron(), 0.f);
  elements.ascendingNode = valueOr(object.ascendingnode(), 0.f);
  elements.eccentricity = valueOr(object.eccentricity(), 0.f);
  elements.semiMajorAxis = valueOr(object.semiMajorAxis(), OrbitElements::kDefaultSemiMajorAxis);
  elements.period = periodOr(period);
  return elements;
}

}  // namespace

double OrbitElements::meanAnomalyAt(float time) const {
  // Not reduced to one turn, so it grows with time. With L = 1, Ω = 0.5 and ω = 0.3, it is 0.2 at
  // time 0 and 0.2 + π/2 a quarter period later.
  return meanLongitude - longitudeOfPeriastron() + 2.0 * std::numbers::pi * time / period;
}

OrbitElements orbitElementsOf(const CatalogueBody& body) {
  OrbitElements elements = elementsOf(body, body.period().value);
  // A body without a system keeps the default reading, the argument.
  if (body.system() != nullptr && body.system()->isSolarSystem()) {
    elements.periastronReading = PeriastronReading::longitude;
  }
  return elements;
}

OrbitElements orbitElementsOf(const Binary& binary) {
  return elementsOf(binary, binary.period().value);
}

float displayInclination(float inclination) {
  // The result jumps at the threshold: 1.04 stays 1.04, while 1.05 becomes about −0.52.
  if (static_cast<double>(inclination) > kSteepInclination) {
    return static_cast<float>(inclination - std::numbers::pi / 2.0);
  }
  return inclination;
}

Vector3 orientOrbit(Vector2 offset, float inclination, float ascendingNode, float argument) {
  const float cosNode = std::cos(ascendingNode);
  const float sinNode = std::sin(ascendingNode);
  const float cosArgument = std::cos(argument);
  const float sinArgument = std::sin(argument);
  const float cosInclination = std::cos(inclination);
  const float sinInclination = std::sin(inclination);
  const float X = offset.x;
  const float Y = offset.y;
  // Rotations applied in order: argument about z, inclination about x, node about z. At zero
  // inclination z vanishes and the two angles simply add.
  return {X * (cosNode * cosArgument - sinNode * sinArgument * cosInclination) -
              Y * (cosNode * sinArgument + sinNode * cosArgument * cosInclination),
          X * (sinNode * cosArgument + cosNode * sinArgument * cosInclination) +
              Y * (cosNode * cosArgument * cosInclination - sinNode * sinArgument),
          X * sinArgument * sinInclination + Y * cosArgument * sinInclination};
}

// Positive angles turn +x towards +y: (1, 0) by π/2 gives (0, 1).
Vector2 turnInPlane(Vector2 offset, float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  return {offset.x * c - offset.y * s, offset.x * s + offset.y * c};
}

}  // namespace halvorn
