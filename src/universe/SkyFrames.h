#pragma once

#include <numbers>

#include "catalogue/GalacticFrame.h"
#include "graphics/GLMath.h"

namespace halvorn::universe {

// The turn from the equatorial frame into the galactic one of the catalogue (GalacticFrame):
// the north galactic pole to +z, the north celestial pole to its galactic longitude.
inline gl::Quaternion equatorialToGalacticTurn() {
  const auto turn = [](double degrees, float x, float y, float z) {
    return gl::QuaternionMakeWithAngleAndAxis(static_cast<float>(degrees * std::numbers::pi / 180),
                                              x, y, z);
  };
  return gl::QuaternionMultiply(
      gl::QuaternionMultiply(turn(GalacticFrame::kCelestialPoleLongitudeDegrees - 180, 0, 0, 1),
                             turn(GalacticFrame::kNorthPoleDeclinationDegrees - 90, 0, 1, 0)),
      turn(-GalacticFrame::kNorthPoleRightAscensionDegrees, 0, 0, 1));
}

// Fixed turns between the equatorial, galactic and view frames of the universe view.
inline const gl::Quaternion UDEQuaternionEquatorialToGalactic = equatorialToGalacticTurn();
inline const gl::Quaternion UDEQuaternionGalacticToEquatorial =
    gl::QuaternionInvert(equatorialToGalacticTurn());
// A quarter turn about z: (x, y, z) to (-y, x, z).
inline constexpr gl::Quaternion UDEQuaternionGalacticToOpengl{0, 0, -0.707107f, -0.707107f};
inline constexpr gl::Quaternion UDEQuaternionOpenglToGalactic{0, 0, 0.707107f, -0.707107f};
// The Solar System's turn about y in the planetary view near it, radians.
inline constexpr float kSolarSystemTiltRadians = -1.0506882667541504f;

// The Sun in the Milky Way frame, kiloparsecs.
inline constexpr gl::Vector3 kSunInMilkyWay{0, -GalacticFrame::kSunFromCentreKpc, 0};

// The sky drawn at unit scale whatever the zoom: a quarter turn across the narrower side, the
// sky sphere of radius 2 one unit in front of the eye.
inline gl::Matrix4 skyProjection(float aspect) {
  const float fieldOfView = aspect <= 1 ? gl::kPi / 2 : (gl::kPi / 2) / aspect;
  return gl::Matrix4Multiply(gl::Matrix4MakePerspective(fieldOfView, aspect, 0.2f, 4),
                             gl::Matrix4MakeTranslation(0, 0, -1));
}

// Where a point seen through `modelView` lands on the sky: clip coordinates of its direction on
// the sky sphere.
inline gl::Vector4 skyClipPosition(const gl::Matrix4& modelView, float aspect, gl::Vector3 p) {
  const gl::Vector4 m = gl::Matrix4MultiplyVector4(modelView, {p.x, p.y, p.z, 1});
  const float length = std::sqrt(m.x * m.x + m.y * m.y + m.z * m.z);
  const float s = length > 0 ? 2 / length : 0;
  return gl::Matrix4MultiplyVector4(skyProjection(aspect), {m.x * s, m.y * s, m.z * s, 1});
}

}  // namespace halvorn::universe
