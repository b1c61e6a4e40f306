#pragma once

#include <string>

#include "graphics/BackdropTilt.h"
#include "graphics/GLMath.h"
#include "graphics/UniverseDrawableElement.h"

class QWidget;

namespace halvorn::universe {

class UniverseCamera;
struct UniverseLayers;

// The GL state of a frame that belongs to the screen, not to the layers.
class FrameTarget {
 public:
  virtual ~FrameTarget() = default;
  // Clear to opaque black and depth 1; depth test and writes on, less-than.
  virtual void beginFrame() = 0;
  virtual void setDepthTest(bool on) = 0;
  // The sky callout that the catalogue-system layer places in mode 3, or none.
  virtual QWidget* callout() { return nullptr; }
  virtual void hideCallout() {}
  // The current system's star at the view centre in mode 1.
  virtual void drawStarSprite(const gl::Matrix4& /*modelView*/, const gl::Matrix4& /*projection*/,
                              const std::string& /*spectralType*/, float /*userScale*/,
                              int /*mode*/, float /*size*/, float /*time*/) {}
};

// The view the frame is drawn in: its size in points and how the device is held.
struct FrameGeometry {
  float width = 1;
  float height = 1;
  graphics::InterfaceOrientation orientation = graphics::InterfaceOrientation::Portrait;
};

// The perspective of the universe view for a view of `width` x `height` with the camera
// `userScale` in front of the view centre: a quarter turn across the narrower side.
gl::Matrix4 universeProjection(float width, float height, float userScale);

// The second half of the universe view's frame: the model view with the motion filter, the
// glide, the projection, the fades and the hand-off to every layer the mode uses; then the draw
// in the order of the mode.
class UniverseFrame {
 public:
  UniverseFrame(UniverseCamera& camera, UniverseLayers& layers)
      : camera_(camera), layers_(layers) {}

  // One frame of `dt` seconds; `motion` is the gyro, or none.
  void update(float dt, const FrameGeometry& geometry, const graphics::RotationRateSource* motion);
  void draw(FrameTarget& target);
  // The virtual-reality sky draws the bright stars and the catalogue systems with its matrix.
  void updateHipparcosUDEWithVirtualRealityModelviewmatrix(const gl::Matrix4& skyModelView);

  float aspect() const { return aspect_; }

 private:
  void updateUDE(graphics::UniverseDrawableElement& layer, const gl::Matrix4& modelView, float dt);
  void fade();
  void handOff(float dt);

  UniverseCamera& camera_;
  UniverseLayers& layers_;
  float aspect_ = 1;
};

}  // namespace halvorn::universe
