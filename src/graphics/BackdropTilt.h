#pragma once

#include <optional>

#include "graphics/GLMath.h"

namespace halvorn::graphics {

// The low-pass-filtered rotation rates (radians per second, used directly as angles) that tilt
// the main menu's Milky Way and the universe view; 0 at start, kept between screens. Written
// only by the frame loops of those two screens, on the main thread.
extern float pitch;
extern float roll;

// Interface orientations as the motion source reports them.
enum class InterfaceOrientation : int {
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeRight = 3,
  LandscapeLeft = 4,
};

// A source of rotation rates: a gyro, or a stand-in driven by the mouse.
class RotationRateSource {
 public:
  virtual ~RotationRateSource() = default;
  virtual bool hasGyro() const = 0;
  // The latest rate about the device's x and y axes; none before the first reading.
  virtual std::optional<gl::Vector2> rotationRate() const = 0;
};

// One frame of the filter: pitch and roll move 1 % of the way to the rate.
void filterRotationRate(gl::Vector2 rate);

// The tilt the filtered angles give in an interface orientation.
gl::Matrix4 backdropTilt(InterfaceOrientation orientation, float pitchAngle, float rollAngle);

// The main menu's camera: 19 kpc in front of the Sun, looking at the galaxy from outside.
struct BackdropCamera {
  float aspect = 1;
  gl::Matrix4 projection;
  gl::Matrix4 modelView;
};
BackdropCamera backdropCamera(float width, float height, const gl::Matrix4& tilt);

inline constexpr float kBackdropCameraDistanceKpc = 19.0f;

}  // namespace halvorn::graphics
