#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "graphics/BackdropTilt.h"
#include "graphics/GLMath.h"
#include "graphics/SkyFrames.h"

namespace halvorn::test {

// Attitudes, places and times at which every view of the sky must agree: the zenith and the
// north point of the horizon land where the device's attitude puts them.
struct SkyCase {
  const char* name;
  gl::Quaternion attitude;  // the device's axes into the true-north frame
  graphics::InterfaceOrientation orientation;
  double latitude;
  double longitude;
  std::chrono::system_clock::time_point at;
};

inline std::vector<SkyCase> skyCases() {
  using std::chrono::hours;
  const auto j2000 = std::chrono::system_clock::from_time_t(946728000);  // 2000-01-01 12:00 UTC
  const float h = std::sqrt(0.5f);
  return {
      {"flat at Greenwich, J2000",
       {0, 0, 0, 1},
       graphics::InterfaceOrientation::Portrait,
       51.4779,
       -0.0015,
       j2000},
      {"upright facing east in Vienna",
       {h, 0, 0, h},
       graphics::InterfaceOrientation::Portrait,
       48.2,
       16.4,
       j2000 + hours(24 * 9000 + 7)},
      {"tilted, landscape, south of the equator",
       gl::QuaternionNormalize({0.3f, -0.2f, 0.5f, 0.8f}),
       graphics::InterfaceOrientation::LandscapeRight, -33.9, 151.2, j2000 + hours(200000)},
      {"upside down at the pole", gl::QuaternionNormalize({0.1f, 0.7f, -0.2f, 0.6f}),
       graphics::InterfaceOrientation::PortraitUpsideDown, 89.5, -120, j2000 + hours(31)},
  };
}

// The equatorial directions (x to the equinox, z to the pole) of the zenith and of the north
// point at a place and a local sidereal time (degrees).
inline gl::Vector3 equatorialZenith(double latitude, double lst) {
  constexpr double kDegree = 3.14159265358979323846 / 180;
  return sky::equatorialDirection(lst * kDegree, latitude * kDegree);
}
inline gl::Vector3 equatorialNorthPoint(double latitude, double lst) {
  constexpr double kDegree = 3.14159265358979323846 / 180;
  return sky::equatorialDirection((lst + 180) * kDegree, (90 - latitude) * kDegree);
}

// Where the attitude puts the zenith (+z of the horizon frame) and the north point (+x) in the
// device's view, computed on its own: the interface's turn after the attitude's inverse.
inline gl::Vector3 zenithInView(const SkyCase& c) {
  return gl::QuaternionRotateVector3(
      gl::QuaternionMultiply(sky::interfaceTurn(c.orientation), gl::QuaternionInvert(c.attitude)),
      {0, 0, 1});
}
inline gl::Vector3 northInView(const SkyCase& c) {
  return gl::QuaternionRotateVector3(
      gl::QuaternionMultiply(sky::interfaceTurn(c.orientation), gl::QuaternionInvert(c.attitude)),
      {1, 0, 0});
}

inline void expectSameDirection(gl::Vector3 a, gl::Vector3 b, const char* name) {
  constexpr float kTolerance = 2e-3f;
  EXPECT_NEAR(a.x, b.x, kTolerance) << name;
  EXPECT_NEAR(a.y, b.y, kTolerance) << name;
  EXPECT_NEAR(a.z, b.z, kTolerance) << name;
}

}  // namespace halvorn::test
