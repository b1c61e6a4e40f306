/*
 * Turns celestial coordinates, the device's attitude and finger gestures into the quaternions and
 * matrices that orient the night sky, and works out the opacity of its arrow and stars. The
 * functions keep no state: the user's rotation and zoom are passed in and the new value is
 * returned. In the products the factor on the right acts on a vector first, so the order matters.
 */
#include "browser/SkyOrientation.h"

#include <cmath>
#include <numbers>

#include "platform/MotionSource.h"

namespace halvorn::sky {
namespace {
constexpr double kRadiansPerDegree = std::numbers::pi / 180;
}

gl::Vector3 direction(double rightAscension, double declination) {
  return {static_cast<float>(-std::sin(rightAscension) * std::cos(declination)),
          static_cast<float>(std::cos(rightAscension) * std::cos(declination)),
          static_cast<float>(std::sin(declination))};
}

gl::Quaternion rotation(double degrees, gl::Vector3 axis) {
  const float half = static_cast<float>(degrees * kRadiansPerDegree) / 2;
  const float s = std::sin(half);
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

gl::Matrix4 userModelView(gl::Quaternion user, float ra, float dec) {
  const float degreesRa = ra * static_cast<float>(180 / std::numbers::pi);
  const float degreesDec = dec * static_cast<float>(180 / std::numbers::pi);
  gl::Matrix4 m = gl::Matrix4MakeWithQuaternion(user);
  m = gl::Matrix4Multiply(m, gl::Matrix4MakeRotation(-degreesRa * gl::kPi / 180, 0, 0, 1));
  // This turn acts first and takes the system to (0, 0, -1). With ra = 0 and dec = 30 degrees, (0,
  // 0.87, 0.5) turns by -120 degrees about x and lands there; the z turn then only sets north
  // upright.
  return gl::Matrix4Multiply(m, gl::Matrix4MakeRotation((-90 - degreesDec) * gl::kPi / 180,
                                                        std::cos(ra), std::sin(ra), 0));
}

gl::Quaternion attitudeQuaternion(const Attitude& attitude) {
  const auto turn = [](double radians, float x, float y, float z) {
    return gl::QuaternionMakeWithAngleAndAxis(static_cast<float>(radians), x, y, z);
  };
  return gl::QuaternionMultiply(
      gl::QuaternionMultiply(turn(attitude.yaw, 0, 0, 1), turn(attitude.pitch, 1, 0, 0)),
      turn(attitude.roll, 0, 1, 0));
}

gl::Quaternion interfaceTurn(int orientation) {
  const float half = std::sqrt(0.5f);
  switch (orientation) {
    case 2:
      return {0, 0, 1, -4.371139e-8f};
    case 3:
      return {0, 0, half, half};
    case 4:
      return {0, 0, -half, half};
    default:
      return {0, 0, 0, 1};
  }
}

gl::Quaternion virtualReality(const gl::Quaternion& attitude, int orientation, double latitude,
                              double longitude, double gmst) {
  const gl::Quaternion a = gl::QuaternionInvert(attitude);
  // At latitude 0 a star on the meridian at declination 0 goes first to -x, then by the 90-degree
  // tilt to +z, the zenith. The inverse attitude and the interface turn apply after that.
  const gl::Quaternion horizon = gl::QuaternionMultiply(
      rotation(90 - latitude, {0, 1, 0}), rotation(gmst + longitude + 270, {0, 0, -1}));
  return gl::QuaternionMultiply(gl::QuaternionMultiply(interfaceTurn(orientation), a), horizon);
}

float arrowAlpha(float eyeZ) {
  if (eyeZ >= -0.9f) return 0.95f;
  // Linear between the two limits: -0.945 gives half of 0.95 and -0.99 gives 0, so the arrow fades
  // without a jump.
  if (eyeZ >= -0.99f) return (1 + (eyeZ + 0.9f) / 0.09f) * 0.95f;
  return 0;
}

float starAlpha(float opacity, float scale, int starCount) {
  if (starCount > 9999 && scale >= 2) return opacity;
  return opacity * (0.25f * scale + 0.5f);
}

gl::Quaternion afterDrag(gl::Quaternion user, float dx, float dy, float k) {
  const gl::Quaternion turn =
      gl::QuaternionMultiply(rotation(dx * k / kRadiansPerDegree, {0, 1, 0}),
                             rotation(dy * k / kRadiansPerDegree, {-1, 0, 0}));
  // Multiplying on the left applies the new turn after the earlier ones, so it runs about the
  // eye's axes, not the sky's.
  return gl::QuaternionMultiply(turn, user);
}

gl::Quaternion afterTwist(gl::Quaternion user, float delta) {
  return gl::QuaternionMultiply(rotation(-delta / kRadiansPerDegree, {0, 0, 1}), user);
}

float userScaleAfterPinch(float userScale, float s, float initial) {
  float u = userScale / (s / initial);
  // userScale is the inverse of the zoom, so the limits are tested on 1 / u: 0.05 (zoom 20)
  // becomes 0.1, and 3 becomes 2.
  if (1 / u > 10) u = 0.1f;
  if (1 / u < 0.5f) u = 2;
  return u;
}

}  // namespace halvorn::sky
