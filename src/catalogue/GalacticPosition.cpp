#include "catalogue/GalacticPosition.h"

#include <cmath>

#include "catalogue/System.h"

namespace halvorn {

namespace {

// The galactic north pole at right ascension 192.25° and declination 27.4°, and the galactic
// longitude 303° of the celestial pole's meridian.
constexpr float kPoleRightAscension = 3.3553954869590985f;
constexpr float kSinPoleDeclination = 0.460199773311615f;
constexpr float kCosPoleDeclination = 0.8878154158592224f;
constexpr float kLongitudeOfAscendingMeridian = 5.288347633542818f;
// The Sun's distance from the galactic centre, kiloparsecs.
constexpr float kSunFromGalacticCentre = 8.3f;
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
  const float alpha = rightAscension;
  const float delta = declination;
  const float q = kPoleRightAscension - alpha;
  const float latitude = std::asin(std::sin(delta) * kSinPoleDeclination +
                                   std::cos(delta) * kCosPoleDeclination * std::cos(q));
  const float x = std::atan2(
      std::sin(q), std::cos(q) * kSinPoleDeclination - std::tan(delta) * kCosPoleDeclination);
  const float longitude = kLongitudeOfAscendingMeridian - x;
  const float r = distanceKpc;
  return {-r * std::cos(latitude) * std::sin(longitude),
          r * std::cos(latitude) * std::cos(longitude) - kSunFromGalacticCentre,
          r * std::sin(latitude)};
}

Vector3 System::getPositionInMilkyWay() const {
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
