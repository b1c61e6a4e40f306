/*
 * Places systems in the Milky Way frame and measures distances between them there. Equatorial
 * angles in radians become galactic latitude and longitude by spherical trigonometry around the
 * galactic pole, then Cartesian kiloparsecs. distanceTo checks hasPositionInGalaxy on both systems
 * first, because getPositionInMilkyWay answers even when the distance is unknown.
 */
#include "catalogue/GalacticPosition.h"

#include <cmath>
#include <numbers>

#include "catalogue/GalacticFrame.h"
#include "catalogue/System.h"

namespace halvorn {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
constexpr double kPoleRightAscension =
    GalacticFrame::kNorthPoleRightAscensionDegrees * kRadiansPerDegree;
constexpr double kPoleDeclination = GalacticFrame::kNorthPoleDeclinationDegrees * kRadiansPerDegree;
// Longitudes are counted from the meridian through the celestial pole, half a turn past it.
constexpr double kLongitudeOfAscendingMeridian =
    (GalacticFrame::kCelestialPoleLongitudeDegrees + 180.0) * kRadiansPerDegree;
constexpr float kParsecsPerKiloparsec = 1000.f;

}  // namespace

namespace {

// 0 stands for a coordinate that was not given; NaN is no coordinate either.
bool isGiven(float coordinate) { return coordinate != 0.f && std::isfinite(coordinate); }

}  // namespace

bool System::hasPositionInGalaxy() const {
  return isSolarSystem() || (isGiven(rightAscension2Pi()) && isGiven(declination2Pi()) &&
                             !std::isnan(distance().value));
}

Vector3 galacticPositionKpc(float rightAscension, float declination, float distanceKpc) {
  const float sinPole = static_cast<float>(std::sin(kPoleDeclination));
  const float cosPole = static_cast<float>(std::cos(kPoleDeclination));
  const float alpha = rightAscension;
  const float delta = declination;
  const float q = static_cast<float>(kPoleRightAscension - alpha);
  const float latitude =
      std::asin(std::sin(delta) * sinPole + std::cos(delta) * cosPole * std::cos(q));
  // atan2 keeps the quadrant. Near the north celestial pole the tangent dominates, x approaches
  // half a turn and the longitude comes to 302.93192 − 180 = 122.93192 degrees.
  const float x = std::atan2(std::sin(q), std::cos(q) * sinPole - std::tan(delta) * cosPole);
  const float longitude = static_cast<float>(kLongitudeOfAscendingMeridian - x);
  const float r = distanceKpc;
  // Longitude 0 points along +y: at latitude 0 and 8.3 kpc, y is 8.3 − 8.3 = 0, the galactic
  // centre.
  return {-r * std::cos(latitude) * std::sin(longitude),
          r * std::cos(latitude) * std::cos(longitude) - GalacticFrame::kSunFromCentreKpc,
          r * std::sin(latitude)};
}

Vector3 System::getPositionInMilkyWay() const {
  // An unknown distance counts as 0, which puts the system at the Sun.
  const float r = std::isnan(distance().value) ? 0.f : distance().value / kParsecsPerKiloparsec;
  return galacticPositionKpc(rightAscension2Pi(), declination2Pi(), r);
}

float System::distanceTo(const System& other) const {
  if (!hasPositionInGalaxy() || !other.hasPositionInGalaxy()) {
    return kFloatNaN;
  }
  return distanceBetween(getPositionInMilkyWay(), other.getPositionInMilkyWay());
}

}  // namespace halvorn
