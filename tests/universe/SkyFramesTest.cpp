#include <gtest/gtest.h>

#include <cmath>

#include "catalogue/GalacticFrame.h"
#include "catalogue/GalacticPosition.h"
#include "universe/SkyFrames.h"
#include "universe/VirtualRealityFrames.h"

// The catalogue places systems (and the bundle's stars) in the galaxy with its own formula; the
// sky layers turn equatorial directions with fixed quaternions. Both must be one frame, or the
// systems stand off their place against the stars and the sky.
namespace halvorn::universe {
namespace {

constexpr float kDeg = gl::kPi / 180;

// A direction on the sky (degrees, J2000) as the catalogue places it, seen from the Sun.
gl::Vector3 catalogueDirection(float raDegrees, float decDegrees) {
  const Vector3 p = galacticPositionKpc(raDegrees * kDeg, decDegrees * kDeg, 1);
  return {p.x - kSunInMilkyWay.x, p.y - kSunInMilkyWay.y, p.z - kSunInMilkyWay.z};
}

// The same direction turned by the sky layers' fixed quaternions.
gl::Vector3 skyDirection(float raDegrees, float decDegrees) {
  const gl::Quaternion toView =
      gl::QuaternionMultiply(UDEQuaternionGalacticToOpengl, UDEQuaternionEquatorialToGalactic);
  return gl::QuaternionRotateVector3(
      toView,
      halvorn::sky::equatorialDirection(raDegrees * gl::kPi / 180, decDegrees * gl::kPi / 180));
}

float degreesBetween(gl::Vector3 a, gl::Vector3 b) {
  const float cosine = gl::Vector3DotProduct(gl::Vector3Normalize(a), gl::Vector3Normalize(b));
  return std::acos(std::fmin(1.f, cosine)) / kDeg;
}

TEST(SkyFrames, KnownDirectionsStandAtTheirGalacticPlaces) {
  const float ncpLongitude = static_cast<float>(GalacticFrame::kCelestialPoleLongitudeDegrees);
  const float ncpLatitude = static_cast<float>(GalacticFrame::kNorthPoleDeclinationDegrees);
  // The Milky Way frame: the centre along +y from the Sun, longitude 90 along -x, the pole +z.
  const auto galactic = [](float l, float b) {
    return gl::Vector3{-std::cos(b * kDeg) * std::sin(l * kDeg),
                       std::cos(b * kDeg) * std::cos(l * kDeg), std::sin(b * kDeg)};
  };
  const struct {
    const char* name;
    float ra, dec;
    gl::Vector3 expected;
  } cases[] = {
      {"galactic centre", 266.40499f, -28.93617f, {0, 1, 0}},
      {"anticentre", 86.40499f, 28.93617f, {0, -1, 0}},
      {"north galactic pole", 192.85948f, 27.12825f, {0, 0, 1}},
      {"south galactic pole", 12.85948f, -27.12825f, {0, 0, -1}},
      {"north celestial pole", 45, 89.9999f, galactic(ncpLongitude, ncpLatitude)},
      {"longitude 90", 318.00438f, 48.32966f, {-1, 0, 0}},
  };
  // The catalogue's single-precision conversion is good to about 0.03 degrees (its arc sine near
  // the galactic poles); the poles of 1950 and 2000 lie 0.7 degrees apart.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_LT(degreesBetween(catalogueDirection(c.ra, c.dec), c.expected), 0.03f);
    EXPECT_LT(degreesBetween(skyDirection(c.ra, c.dec), c.expected), 2e-3f);
  }
}

TEST(SkyFrames, TheCatalogueAndTheSkyTurnsAgreeEverywhere) {
  float worst = 0;
  for (float ra = 3; ra < 360; ra += 17) {
    for (float dec = -85; dec < 90; dec += 10) {
      worst = std::fmax(worst, degreesBetween(catalogueDirection(ra, dec), skyDirection(ra, dec)));
    }
  }
  EXPECT_LT(worst, 0.04f);
  // The way back is the inverse turn.
  const gl::Vector3 e = halvorn::sky::equatorialDirection(123 * gl::kPi / 180, -45 * gl::kPi / 180);
  const gl::Vector3 back = gl::QuaternionRotateVector3(
      UDEQuaternionGalacticToEquatorial,
      gl::QuaternionRotateVector3(UDEQuaternionEquatorialToGalactic, e));
  EXPECT_LT(degreesBetween(back, e), 1e-3f);
}

}  // namespace
}  // namespace halvorn::universe
