/*
 * Computes the rotations that carry sky directions into the device's view, and the weights for
 * blending into them. The attitude gives the horizon's turn, which skyOrientation extends to the
 * galaxy's frame. The functions keep no state, so a result depends on the arguments and constants
 * alone.
 */
#include "universe/VirtualRealityFrames.h"

#include <algorithm>
#include <cmath>

namespace halvorn::universe {
namespace {

gl::Quaternion turnAbout(float radians, float x, float y, float z) {
  return gl::QuaternionMakeWithAngleAndAxis(radians, x, y, z);
}

// The right-hand factor acts first, so chains of products are read from right to left.
gl::Quaternion product(gl::Quaternion a, gl::Quaternion b) { return gl::QuaternionMultiply(a, b); }

}  // namespace

gl::Quaternion solarSystemDisplayTurn() {
  return product(turnAbout(kSolarSystemTiltRadians, 0, 1, 0), turnAbout(gl::kPi, 0, 0, 1));
}

// The two blends run one after the other: at 2.25 kappa is 0.75 / 1.5 = 0.5 and lambda still 0; at
// 1.35 kappa is held at 1 and lambda is about 0.5.
SkyBlend skyBlend(float u) {
  SkyBlend blend;
  blend.kappa = std::clamp((3 - u) / 1.5f, 0.f, 1.f);
  blend.lambda = std::clamp((1.5f - u) / 0.29999995f, 0.f, 1.f);
  // Clamping lets a NaN through, so both weights go back to 0 here.
  if (!std::isfinite(u)) blend = {};
  return blend;
}

gl::Quaternion uprightAtTheHorizon() {
  // Its inverse is R_x(-pi/2): the device's back (its line of sight) along the horizon.
  return {0.7071068f, 0, 0, 0.7071068f};
}

gl::Quaternion horizonRotation(graphics::InterfaceOrientation orientation,
                               const std::optional<gl::Quaternion>& attitude) {
  return sky::horizonToView(attitude.value_or(uprightAtTheHorizon()), orientation);
}

// Read from the right: OpenGL axes to galactic, to equatorial, to the horizon, to the view.
// Swapping any two factors gives another rotation.
gl::Quaternion skyOrientation(gl::Quaternion horizon, float latitude, float lst) {
  return product(product(horizon, sky::equatorialToHorizon(latitude, lst)),
                 product(UDEQuaternionGalacticToEquatorial, UDEQuaternionOpenglToGalactic));
}

gl::Quaternion quaternionOfMatrix(const gl::Matrix4& m) {
  // The largest of the four diagonal sums keeps the division well away from zero.
  const float trace = m(0, 0) + m(1, 1) + m(2, 2);
  gl::Quaternion q;
  if (trace > 0) {
    // Here s is four times w: the identity has trace 3, so s = 4 and w = 1. The other branches do
    // the same with x, y or z; a half turn about z has trace -1 and ends in the last one with z =
    // 1, w = 0.
    const float s = std::sqrt(trace + 1) * 2;
    q = {(m(2, 1) - m(1, 2)) / s, (m(0, 2) - m(2, 0)) / s, (m(1, 0) - m(0, 1)) / s, s / 4};
  } else if (m(0, 0) > m(1, 1) && m(0, 0) > m(2, 2)) {
    const float s = std::sqrt(1 + m(0, 0) - m(1, 1) - m(2, 2)) * 2;
    q = {s / 4, (m(0, 1) + m(1, 0)) / s, (m(0, 2) + m(2, 0)) / s, (m(2, 1) - m(1, 2)) / s};
  } else if (m(1, 1) > m(2, 2)) {
    const float s = std::sqrt(1 + m(1, 1) - m(0, 0) - m(2, 2)) * 2;
    q = {(m(0, 1) + m(1, 0)) / s, s / 4, (m(1, 2) + m(2, 1)) / s, (m(0, 2) - m(2, 0)) / s};
  } else {
    const float s = std::sqrt(1 + m(2, 2) - m(0, 0) - m(1, 1)) * 2;
    q = {(m(0, 2) + m(2, 0)) / s, (m(1, 2) + m(2, 1)) / s, s / 4, (m(1, 0) - m(0, 1)) / s};
  }
  return gl::QuaternionNormalize(q);
}

gl::Vector3 turnTowards(gl::Vector3 from, gl::Vector3 to, float fraction) {
  const float a = gl::Vector3Length(from);
  const float b = gl::Vector3Length(to);
  // Written as negations so that a NaN length also returns here.
  if (!(a > 0) || !(b > 0)) return from;
  const gl::Vector3 axis = gl::Vector3CrossProduct(from, to);
  const float sine = gl::Vector3Length(axis);
  const float cosine = gl::Vector3DotProduct(from, to);
  // Sine and cosine both carry the factor a * b, which atan2 cancels: (1, 0, 0) and (0, 2, 0) give
  // atan2(2, 0), 90 degrees.
  const float angle = std::atan2(sine, cosine);
  if (!(sine > 1e-12f * a * b)) {
    // Parallel: nothing to turn. Opposite: any axis across `from` gives the same arc.
    if (cosine > 0) return from;
    gl::Vector3 across = gl::Vector3CrossProduct(from, {1, 0, 0});
    // When `from` lies along x its product with x vanishes, so y is used.
    if (gl::Vector3Length(across) < 1e-6f * a) across = gl::Vector3CrossProduct(from, {0, 1, 0});
    return gl::QuaternionRotateVector3(turnAbout(fraction * gl::kPi, across.x, across.y, across.z),
                                       from);
  }
  return gl::QuaternionRotateVector3(turnAbout(fraction * angle, axis.x, axis.y, axis.z), from);
}

}  // namespace halvorn::universe
