/*
 * Computes the directions and quaternion turns that carry the sky from equatorial axes through the
 * observer's horizon into the device's view. Sidereal time and latitude fix the horizon turn,
 * attitude and interface orientation the view turn, and equatorialToView joins the two. In each
 * product the right-hand turn acts first, so the factors cannot be swapped.
 */
#include "graphics/SkyFrames.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "catalogue/JulianDate.h"

namespace halvorn::sky {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;
constexpr double kDegreesPerTurn = 360;

gl::Quaternion product(const gl::Quaternion& a, const gl::Quaternion& b) {
  return gl::QuaternionMultiply(a, b);
}

}  // namespace

gl::Vector3 equatorialDirection(double ra, double dec) {
  return {static_cast<float>(std::cos(dec) * std::cos(ra)),
          static_cast<float>(std::cos(dec) * std::sin(ra)), static_cast<float>(std::sin(dec))};
}

gl::Vector3 nightSkyDirection(double ra, double dec) {
  return {static_cast<float>(-std::sin(ra) * std::cos(dec)),
          static_cast<float>(std::cos(ra) * std::cos(dec)), static_cast<float>(std::sin(dec))};
}

gl::Quaternion nightSkyFromEquatorial() { return rotation(90, {0, 0, 1}); }

gl::Quaternion rotation(double degrees, gl::Vector3 axis) {
  const float half = static_cast<float>(degrees * kRadiansPerDegree) / 2;
  const float s = std::sin(half);
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

ObserverPlace ObserverPlace::clamped(double latitude, double longitude) {
  // Tested first because std::clamp passes a NaN through; an infinity also gives the unknown
  // place, not an edge value.
  if (!std::isfinite(latitude) || !std::isfinite(longitude)) return {};
  return {std::clamp(latitude, -90.0, 90.0), std::clamp(longitude, -180.0, 180.0)};
}

double localSiderealTime(double greenwichDegrees, double longitudeDegrees) {
  const double lst = std::fmod(greenwichDegrees + longitudeDegrees, kDegreesPerTurn);
  // fmod keeps the sign of the sum: 10 + (-30) gives -20, which becomes 340.
  return lst < 0 ? lst + kDegreesPerTurn : lst;
}

double localSiderealTime(const Clock& clock, double longitudeDegrees) {
  return localSiderealTime(getMST(clock), longitudeDegrees);
}

// The turn about z brings the zenith to the -x side, then the tilt about y lifts it to +z; at
// latitude 50 the celestial pole ends 50 degrees above +x.
gl::Quaternion equatorialToHorizon(double latitude, double lst) {
  // The zenith (right ascension lst, declination latitude) to +z, the north point to +x.
  return product(rotation(90 - latitude, {0, 1, 0}), rotation(-(180 + lst), {0, 0, 1}));
}

gl::Quaternion interfaceTurn(graphics::InterfaceOrientation orientation) {
  const float half = std::sqrt(0.5f);
  switch (orientation) {
    case graphics::InterfaceOrientation::PortraitUpsideDown:
      return {0, 0, 1, -4.371139e-8f};
    case graphics::InterfaceOrientation::LandscapeRight:
      return {0, 0, half, half};
    case graphics::InterfaceOrientation::LandscapeLeft:
      return {0, 0, -half, half};
    default:
      return {0, 0, 0, 1};
  }
}

gl::Quaternion horizonToView(const gl::Quaternion& attitude,
                             graphics::InterfaceOrientation orientation) {
  // The attitude leads from device to horizon, so its inverse is needed; the interface turn acts
  // last, about the view's own axis.
  return product(interfaceTurn(orientation),
                 gl::QuaternionInvert(gl::QuaternionNormalize(attitude)));
}

gl::Quaternion equatorialToView(const gl::Quaternion& attitude,
                                graphics::InterfaceOrientation orientation,
                                const ObserverPlace& place, double lst) {
  return product(horizonToView(attitude, orientation), equatorialToHorizon(place.latitude, lst));
}

// Traced for +z: the 61 degree turn leaves it in place, the tilt brings it to declination 90 -
// 62.6 = 27.4, and the last turn sets its right ascension to 180 + 12.25 = 192.25.
gl::Quaternion galacticToNightSky() {
  return product(product(rotation(12.25, {0, 0, 1}), rotation(62.6, {1, 0, 0})),
                 rotation(61, {0, 0, 1}));
}

}  // namespace halvorn::sky
