/*
 * Smooths rotation rates into two shared angles and builds the galaxy backdrop's matrices from
 * such angles. filterRotationRate is what changes the globals pitch and roll here; backdropTilt
 * reads its angles from its arguments, so the caller hands them over. Its matrix then goes into
 * backdropCamera, which sets the tilt between the model's shift and the final half turn.
 */
#include "graphics/BackdropTilt.h"

#include <cmath>

#include "graphics/MilkyWayModel.h"

namespace halvorn::graphics {

float pitch = 0;
float roll = 0;

void filterRotationRate(gl::Vector2 rate) {
  // Single-precision constants, double-precision arithmetic, stored as floats.
  constexpr double keep = 0.99f;
  constexpr double take = 0.01f;
  // A steady rate of 1 moves pitch from 0 to 0.01, then to 0.0199: the approach slows as the gap
  // closes.
  pitch = static_cast<float>(keep * pitch + take * rate.x);
  roll = static_cast<float>(keep * roll + take * rate.y);
}

gl::Matrix4 backdropTilt(InterfaceOrientation orientation, float p, float r) {
  using namespace gl;
  // In landscape roll drives the X turn and pitch the Y turn, with opposite signs in the two
  // landscapes. A value outside the enum is treated as portrait.
  switch (orientation) {
    case InterfaceOrientation::PortraitUpsideDown:
      return Matrix4Multiply(Matrix4MakeXRotation(-p), Matrix4MakeYRotation(-r));
    case InterfaceOrientation::LandscapeRight:
      return Matrix4Multiply(Matrix4MakeXRotation(-r), Matrix4MakeYRotation(p));
    case InterfaceOrientation::LandscapeLeft:
      return Matrix4Multiply(Matrix4MakeXRotation(r), Matrix4MakeYRotation(-p));
    case InterfaceOrientation::Portrait:
    default:
      return Matrix4Multiply(Matrix4MakeXRotation(p), Matrix4MakeYRotation(r));
  }
}

BackdropCamera backdropCamera(float width, float height, const gl::Matrix4& tilt) {
  using namespace gl;
  BackdropCamera camera;
  camera.aspect = height != 0 ? std::fabs(width / height) : 1.0f;
  // The field of view is vertical, so a wide view narrows it: aspect 2 gives π/4, while aspect 1
  // or less keeps π/2.
  const float fieldOfView = camera.aspect <= 1 ? kPi / 2 : (kPi / 2) / camera.aspect;
  camera.projection =
      Matrix4Multiply(Matrix4MakePerspective(fieldOfView, camera.aspect, 3.8f, 76.0f),
                      Matrix4MakeTranslation(0, 0, -kBackdropCameraDistanceKpc));
  // The rightmost factor acts first: shift along y, tilt, then half turn. The tilt therefore
  // pivots about the model point (0, -kSunDistanceKpc, 0).
  camera.modelView = Matrix4Multiply(Matrix4Multiply(Matrix4MakeZRotation(kPi), tilt),
                                     Matrix4MakeTranslation(0, kSunDistanceKpc, 0));
  return camera;
}

}  // namespace halvorn::graphics
