/*
 * Turns gestures, time and place into the orientations, opacities and zoom of the night sky, as
 * pure functions that keep no state. Orientation changes multiply on the left of the user
 * quaternion, so they act about the eye's axes whatever way the sky already faces. Angles come in
 * as radians and are turned into degrees for sky::rotation.
 */
#include "browser/fixedfunction/NightSkyRules.h"

#include <cmath>
#include <numbers>

namespace halvorn::nightsky {
namespace {
constexpr double kRadiansPerDegree = std::numbers::pi / 180;
}

gl::Matrix4 userModelView(gl::Quaternion user, float ra, float dec) {
  const float degreesRa = ra * static_cast<float>(180 / std::numbers::pi);
  const float degreesDec = dec * static_cast<float>(180 / std::numbers::pi);
  gl::Matrix4 m = gl::Matrix4MakeWithQuaternion(user);
  m = gl::Matrix4Multiply(m, gl::Matrix4MakeRotation(-degreesRa * gl::kPi / 180, 0, 0, 1));
  // The tilt acts on a vertex before the turn about z. With ra = 0 the celestial pole +z lands on
  // +y (up) for dec = 0, and on -z (the line of sight) for dec = 90 degrees.
  return gl::Matrix4Multiply(m, gl::Matrix4MakeRotation((-90 - degreesDec) * gl::kPi / 180,
                                                        std::cos(ra), std::sin(ra), 0));
}

gl::Quaternion horizonFrame(const sky::ObserverPlace& place, double localSiderealTime) {
  return gl::QuaternionMultiply(sky::equatorialToHorizon(place.latitude, localSiderealTime),
                                gl::QuaternionInvert(sky::nightSkyFromEquatorial()));
}

gl::Quaternion virtualReality(const gl::Quaternion& attitude,
                              graphics::InterfaceOrientation orientation,
                              const sky::ObserverPlace& place, double localSiderealTime) {
  return gl::QuaternionMultiply(sky::horizonToView(attitude, orientation),
                                horizonFrame(place, localSiderealTime));
}

float arrowAlpha(float eyeZ) {
  if (eyeZ >= -0.9f) return 0.95f;
  // Falls linearly from 0.95 at -0.9 to 0 at -0.99, so neither limit shows a jump: -0.945 gives
  // 0.475.
  if (eyeZ >= -0.99f) return (1 + (eyeZ + 0.9f) / 0.09f) * 0.95f;
  return 0;
}

float starAlpha(float opacity, float scale, int starCount) {
  if (starCount > 9999 && scale >= 2) return opacity;
  // At scale 1 this is 0.75 of the opacity; at scale 2 it equals the opacity, so the two branches
  // meet there.
  return opacity * (0.25f * scale + 0.5f);
}

gl::Quaternion afterDrag(gl::Quaternion user, float dx, float dy, float k) {
  const gl::Quaternion turn =
      gl::QuaternionMultiply(sky::rotation(dx * k / kRadiansPerDegree, {0, 1, 0}),
                             sky::rotation(dy * k / kRadiansPerDegree, {-1, 0, 0}));
  return gl::QuaternionMultiply(turn, user);
}

gl::Quaternion afterTwist(gl::Quaternion user, float delta) {
  return gl::QuaternionMultiply(sky::rotation(-delta / kRadiansPerDegree, {0, 0, 1}), user);
}

float userScaleAfterPinch(float userScale, float s, float initial) {
  // Dividing by `initial` leaves the change since the last step: scales 1.2 then 1.5 zoom by 1.2
  // and then 1.25, which is 1.5 in all.
  float u = userScale / (s / initial);
  if (1 / u > 10) u = 0.1f;
  if (1 / u < 0.5f) u = 2;
  return u;
}

}  // namespace halvorn::nightsky
