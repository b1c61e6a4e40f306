/*
 * Works out how the sky, the Sun, the grids and the Earth's globe are turned when the device acts
 * as a window onto the sky. Location, device attitude and sidereal time give a sky orientation,
 * and the matrices blend from the ordinary model view to it by the kappa that skyBlend derives
 * from the user scale. Without an attitude from a source, angles gathered from dragging stand in.
 * hookFrame gathers the same values into one snapshot, from which earthInSky places and lights the
 * globe.
 */
#include "universe/UDEVirtualReality.h"

#include <algorithm>
#include <cmath>

#include "graphics/Easing.h"
#include "universe/VirtualRealityFrames.h"

namespace halvorn::universe {
namespace {

constexpr float kDegrees = gl::kPi / 180;
constexpr float kSunScaleAu = UDEVirtualReality::kSunScaleAu;
constexpr float kSunDistanceFactor = UDEVirtualReality::kSunDistanceFactor;

gl::Matrix4 rotation(gl::Quaternion q) { return gl::Matrix4MakeWithQuaternion(q); }

gl::Quaternion product(gl::Quaternion a, gl::Quaternion b) { return gl::QuaternionMultiply(a, b); }

gl::Quaternion turnAbout(float radians, float x, float y, float z) {
  return gl::QuaternionMakeWithAngleAndAxis(radians, x, y, z);
}

// The galactic view frame into the ecliptic one, and back.
gl::Quaternion eclipticFromOpengl() {
  // The factors apply from right to left: ecliptic to equatorial, equatorial to galactic, galactic
  // to the view frame.
  return product(product(UDEQuaternionGalacticToOpengl, UDEQuaternionEquatorialToGalactic),
                 kEclipticToEquatorial);
}

}  // namespace

// One non-finite coordinate resets both, because a NaN would spread through every matrix built
// from the location.
void UDEVirtualReality::locationDidUpdate(double latitudeDegrees, double longitudeDegrees) {
  if (!std::isfinite(latitudeDegrees) || !std::isfinite(longitudeDegrees)) {
    latitude = longitude = 0;
    return;
  }
  latitude = static_cast<float>(latitudeDegrees);
  longitude = static_cast<float>(longitudeDegrees);
}

void UDEVirtualReality::locationDidFail() { latitude = longitude = -1; }

void UDEVirtualReality::setLatitudeSetting(float degrees) {
  latitudeSetting_ = degrees;
  takeLocationSetting();
}

void UDEVirtualReality::setLongitudeSetting(float degrees) {
  longitudeSetting_ = degrees;
  takeLocationSetting();
}

// The settings count only until the position source has answered; later changes are stored but
// leave the location alone. Both are clamped here while the stored values stay as given: a
// latitude setting of 95 is used as 90.
void UDEVirtualReality::takeLocationSetting() {
  if (positionSourceAnswered_) return;
  locationDidUpdate(std::clamp(latitudeSetting_, -90.f, 90.f),
                    std::clamp(longitudeSetting_, -180.f, 180.f));
}

// The source may have nothing to give, in which case the drag angles are used, so this function
// itself never returns an empty value.
std::optional<gl::Quaternion> UDEVirtualReality::attitude() const {
  if (attitudeSource_ != nullptr) {
    if (auto given = attitudeSource_->attitude()) return given;
  }
  // The device's axes in the true-north frame (x north, y west, z up), as the matrix's columns.
  const float ca = std::cos(dragAzimuth_), sa = std::sin(dragAzimuth_);
  const float ch = std::cos(dragAltitude_), sh = std::sin(dragAltitude_);
  // With both angles 0 the view looks north: forward is (1, 0, 0), right is (0, -1, 0), which is
  // east as y points west, and up comes out as (0, 0, 1). A positive azimuth turns towards east.
  const gl::Vector3 forward{ch * ca, -ch * sa, sh};
  const gl::Vector3 right{-sa, -ca, 0};
  const gl::Vector3 back = gl::Vector3MultiplyScalar(forward, -1);
  const gl::Vector3 up = gl::Vector3CrossProduct(back, right);
  gl::Matrix4 m = gl::Matrix4Identity();
  // The third column is back, not forward, since the device looks along its own -z. This order
  // keeps the matrix a pure rotation, which the conversion to a quaternion needs.
  const gl::Vector3 columns[] = {right, up, back};
  for (int c = 0; c < 3; ++c) {
    m(0, c) = columns[c].x;
    m(1, c) = columns[c].y;
    m(2, c) = columns[c].z;
  }
  return quaternionOfMatrix(m);
}

// Non-finite steps are dropped because the angles accumulate, and one NaN would stay for good. The
// azimuth wraps into -pi to pi; the altitude stops 0.001 short of vertical, so 1.5 + 0.2 becomes
// about 1.5698 and the view can't tip over.
void UDEVirtualReality::turnByDrag(float dx, float dy) {
  if (!std::isfinite(dx) || !std::isfinite(dy)) return;
  dragAzimuth_ = std::remainder(dragAzimuth_ - dx, 2 * gl::kPi);
  constexpr float kHighest = gl::kPi / 2 - 1e-3f;
  dragAltitude_ = std::clamp(dragAltitude_ + dy, -kHighest, kHighest);
}

// This is the vertical angle: 90 degrees up to a square view, then less as the view widens, such
// as 45 degrees at an aspect of 2.
float UDEVirtualReality::fieldOfView() const {
  const float a = _userAspect();
  return a <= 1 ? gl::kPi / 2 : (gl::kPi / 2) / a;
}

gl::Quaternion UDEVirtualReality::horizonRotation() const {
  // The qualifier is needed: the member of the same name hides the free function.
  return universe::horizonRotation(orientation_, attitude());
}

gl::Quaternion UDEVirtualReality::skyOrientation() const {
  return universe::skyOrientation(horizonRotation(), latitude, localSiderealTime());
}

// At kappa 0 the turn is the model view's own, at 1 the sky orientation. The translation is
// multiplied on the right, so points are shifted first and turned afterwards.
gl::Matrix4 UDEVirtualReality::skyModelView() const {
  const float kappa = skyBlend(_userScale()).kappa;
  const gl::Quaternion q =
      gl::QuaternionSlerp(quaternionOfMatrix(_modelViewMatrix()), skyOrientation(), kappa);
  const gl::Vector3 sun = UDEVector3SolarSystemInGalacticCoordinates;
  return gl::Matrix4Translate(rotation(q), sun.x, sun.y, sun.z);
}

// Both ends of the blend start from ecliptic axes: one goes through the Solar System's display
// turn and the model view, the other through the galactic view frame and the sky orientation.
gl::Matrix4 UDEVirtualReality::sunModelView() const {
  const float kappa = skyBlend(_userScale()).kappa;
  const gl::Quaternion planetary = quaternionOfMatrix(
      gl::Matrix4Multiply(_modelViewMatrix(), rotation(solarSystemDisplayTurn())));
  const gl::Quaternion sky = product(skyOrientation(), eclipticFromOpengl());
  return rotation(gl::QuaternionSlerp(planetary, sky, kappa));
}

// The scene is pushed back by s, between planes at 0.2 s and 4 s, so it may reach 0.8 s towards
// the viewer and 3 s away before being clipped.
gl::Matrix4 UDEVirtualReality::sunProjection() const {
  const float s = kSunScaleAu;
  return gl::Matrix4Multiply(
      gl::Matrix4MakePerspective(fieldOfView(), _userAspect(), 0.2f * s, 4 * s),
      gl::Matrix4MakeTranslation(0, 0, -s));
}

gl::Vector3 UDEVirtualReality::sunDrawPosition() const {
  const float kappa = skyBlend(_userScale()).kappa;
  gl::Vector3 c = _userCenterPlanetarySystem();
  // A view centre at the Sun itself has no direction to turn from: the Sun's own stands in.
  if (!(gl::Vector3Length(c) > 1e-6f)) c = gl::Vector3MultiplyScalar(sunposition_, -1);
  const gl::Vector3 d = turnTowards(gl::Vector3MultiplyScalar(c, -1), sunposition_, kappa);
  return gl::Vector3MultiplyScalar(d, kSunDistanceFactor);
}

gl::Matrix4 UDEVirtualReality::gridProjection() const { return skyProjection(_userAspect()); }

gl::Matrix4 UDEVirtualReality::horizonGridMatrix() const {
  return gl::Matrix4Multiply(gl::Matrix4Scale(gridProjection(), 2, 2, 2),
                             rotation(horizonRotation()));
}

// Both ends carry the same equatorial conversion, so the blend only changes the view's
// orientation. The horizon grid has no such blend and follows the device at once.
gl::Matrix4 UDEVirtualReality::equatorialGridMatrix() const {
  const float kappa = skyBlend(_userScale()).kappa;
  const gl::Quaternion toEquatorial =
      product(UDEQuaternionGalacticToOpengl, UDEQuaternionEquatorialToGalactic);
  const gl::Quaternion from = product(quaternionOfMatrix(_modelViewMatrix()), toEquatorial);
  const gl::Quaternion to = product(skyOrientation(), toEquatorial);
  return gl::Matrix4Multiply(gl::Matrix4Scale(gridProjection(), 2, 2, 2),
                             rotation(gl::QuaternionSlerp(from, to, kappa)));
}

float UDEVirtualReality::gridAlpha() const {
  return optionUniverseVRGrid_ * skyBlend(_userScale()).kappa;
}

// The blend is computed once, so the kappa and lambda in a frame belong to the same user scale.
SkyHookFrame UDEVirtualReality::hookFrame() const {
  const SkyBlend blend = skyBlend(_userScale());
  SkyHookFrame frame;
  frame.userScale = _userScale();
  frame.modelViewMatrix = _modelViewMatrix();
  frame.projectionMatrix = _projectionMatrix();
  frame.userTime = _userTime();
  frame.slerp12 = blend.kappa;
  frame.slerp23 = blend.lambda;
  frame.horizon = horizonRotation();
  frame.latitude = latitude;
  frame.longitude = longitude;
  frame.localSiderealTime = localSiderealTime();
  frame.userCenterPlanetarySystem = _userCenterPlanetarySystem();
  frame.sunposition = sunposition_;
  return frame;
}

// The hook is optional, and it receives the sky's model view before the sky is drawn.
void UDEVirtualReality::draw() {
  if (uvc_) uvc_(skyModelView());
  drawSky();
}

EarthInSky earthInSky(const SkyHookFrame& frame, gl::Vector3 earthPosition, float tilt,
                      float inclination, float rotationAngle) {
  EarthInSky earth;
  const float kappa = frame.slerp12;
  const gl::Quaternion h = frame.horizon;
  const gl::Vector3 down = gl::QuaternionRotateVector3(h, {0, 0, -1});
  // Beta is the height of the view above the horizon: looking straight down gives down.z = -1 and
  // beta -pi/2, level gives 0, straight up pi/2. The clamp keeps rounding from pushing acos out of
  // its domain.
  earth.beta = gl::kPi / 2 - std::acos(std::clamp(down.z, -1.f, 1.f));
  earth.lookUp =
      static_cast<float>(graphics::easeInOutQuadratic(earth.beta / (gl::kPi / 2) + 0.1f));
  earth.showsPositionDot = earth.beta < 0;
  earth.partialHorizon = gl::QuaternionSlerp({0, 0, 0, 1}, h, kappa);

  const gl::Quaternion solar = solarSystemDisplayTurn();
  const gl::Quaternion b0 =
      product(product(solar, turnAbout(-(tilt + inclination), 0, 1, 0)),
              product(turnAbout(rotationAngle, 0, 0, 1), turnAbout(-gl::kPi / 4, 0, 0, 1)));
  // At latitude 90 the first turn vanishes and the globe's axis stands upright; at latitude 0 it
  // is tipped by a quarter turn.
  const gl::Quaternion b1 =
      product(product(turnAbout(gl::kPi / 2 - frame.latitude * kDegrees, 0, 1, 0),
                      turnAbout(-(gl::kPi + frame.longitude * kDegrees), 0, 0, 1)),
              turnAbout(gl::kPi / 4, 0, 0, 1));
  earth.globeOrientation =
      product(product(earth.partialHorizon, gl::QuaternionSlerp(b0, b1, kappa)),
              turnAbout(gl::kPi / 2, 1, 0, 0));
  const float e = earth.lookUp;
  // With kappa and e both 0 the globe sits at the origin. At kappa 1 it moves one unit down, and
  // with e at 1 as well the offset is (-1.5, 0, -3), before the partial horizon turn.
  earth.globePosition =
      gl::QuaternionRotateVector3(earth.partialHorizon, {-1.5f * e, 0, -(kappa + 2 * e)});

  // Minus the Earth's position is the direction from the Earth to a Sun at the origin; it swings
  // to the Sun's direction in the sky as kappa grows.
  const gl::Vector3 v =
      turnTowards(gl::Vector3MultiplyScalar(earthPosition, -1), frame.sunposition, kappa);
  // The Sun's direction is ecliptic: the same frame as the Sun's sprite, the obliquity included,
  // or the globe is lit from up to the obliquity away from the Sun drawn beside it.
  const gl::Quaternion skyFrame =
      product(product(h, sky::equatorialToHorizon(frame.latitude, frame.localSiderealTime)),
              kEclipticToEquatorial);
  const gl::Quaternion f = gl::QuaternionSlerp(solar, skyFrame, kappa);
  earth.lightPosition = gl::Vector3MultiplyScalar(gl::QuaternionRotateVector3(f, v), 100);
  return earth;
}

}  // namespace halvorn::universe
