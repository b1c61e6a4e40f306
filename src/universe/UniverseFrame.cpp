/*
 * Turns the camera's state into what is on screen, in two calls per frame: update, then draw. The
 * update runs the camera's dynamics first, because they may change scale and mode, then builds the
 * rotation, runs the glide, and makes the projection from the scale that results. The fades and
 * the hand-off come last, so each layer's own update sees this frame's opacity, centres and
 * matrices. Drawing reads the mode and matrices left in the shared camera and chooses the layers
 * and their order.
 */
#include "universe/UniverseFrame.h"

#include <cmath>

#include "catalogue/Star.h"
#include "catalogue/System.h"
#include "universe/UniverseCamera.h"
#include "universe/UniverseLayers.h"

namespace halvorn::universe {
namespace {

// Gives 1 for a zero height or a quotient that is not finite, so a view without a size yet does
// not put a NaN into the projection. The sign is dropped.
float aspectOf(float width, float height) {
  if (height == 0 || !std::isfinite(width / height)) return 1;
  return std::fabs(width / height);
}

// The translation is applied to points before the rotation in m, so the centre is given in the
// scene's own unturned coordinates and lands on the origin.
gl::Matrix4 withoutCentre(const gl::Matrix4& m, gl::Vector3 centre) {
  return gl::Matrix4Translate(m, -centre.x, -centre.y, -centre.z);
}

}  // namespace

// The clip planes grow with the scale, so the view centre, at distance userScale, stays between
// them in every unit. A scale of 19 gives near 3.8 and far 76. The angle is 90 degrees up to
// aspect 1 and is divided by the aspect beyond it, so aspect 2 gets 45 degrees.
gl::Matrix4 universeProjection(float width, float height, float userScale) {
  const float a = aspectOf(width, height);
  const float fieldOfView = a <= 1 ? gl::kPi / 2 : (gl::kPi / 2) / a;
  return gl::Matrix4Multiply(
      gl::Matrix4MakePerspective(fieldOfView, a, 0.2f * userScale, 4 * userScale),
      gl::Matrix4MakeTranslation(0, 0, -userScale));
}

void UniverseFrame::update(float dt, const FrameGeometry& geometry,
                           const graphics::RotationRateSource* motion) {
  UniverseCamera& c = camera_;
  c.stepDynamics(dt);

  gl::Matrix4 m = gl::Matrix4Identity();
  if (motion != nullptr && motion->hasGyro()) {
    // A missing sample counts as no rotation, so the filter still runs in each frame that has a
    // gyro. It has to run before pitch and roll are read below.
    graphics::filterRotationRate(motion->rotationRate().value_or(gl::Vector2{0, 0}));
    // The universe view leans the other way round from the menu's backdrop.
    m = graphics::backdropTilt(geometry.orientation, -graphics::pitch, -graphics::roll);
  }
  // The tilt stands to the left of the orientation, so it leans the scene in view space however
  // the user has turned it.
  c.modelViewMatrix = c.rotateMatrixWithArcBall(m);

  c.stepGlide(dt);

  aspect_ = aspectOf(geometry.width, geometry.height);
  c.projectionMatrix = universeProjection(geometry.width, geometry.height, c.userScale);
  c.userTime += dt;
  fade();
  handOff(dt);
}

// The layers fade in over 2 seconds and the rings over 4. During a glide a parabola replaces the
// rings' value: 1 at progress 0, 0.25 at 0.25, 0 halfway and 1 again at the end, so they vanish in
// mid-flight and return without a jump.
void UniverseFrame::fade() {
  const float t = camera_.userTime;
  const float fadeIn = t < 2 ? t / 2 : 1;
  layers_.udeHalvorns->set_opacity(fadeIn);
  layers_.udeMilkyWay->set_opacity(fadeIn);
  float rings = t < 4 ? t / 4 : 1;
  if (camera_.isGliding()) {
    const float from = camera_.centerTimePassed - 0.5f;
    rings = 4 * from * from;
  }
  layers_.udeScales->set_opacity(rings);
}

// Every value is pushed before the layer's update, which may rely on them. The aspect must already
// be set for this frame.
void UniverseFrame::updateUDE(graphics::UniverseDrawableElement& layer,
                              const gl::Matrix4& modelView, float dt) {
  const UniverseCamera& c = camera_;
  layer.set_userAspect(aspect_);
  layer.set_userMode(c.userMode);
  layer.set_userTime(c.userTime);
  layer.set_userScale(c.userScale);
  layer.set_userCenterMilkyWay(c.userCenterMilkyWay);
  layer.set_userCenterPlanetarySystem(c.userCenterPlanetarySystem);
  layer.set_projectionMatrix(c.projectionMatrix);
  layer.set_modelViewMatrix(modelView);
  layer.update(dt);
}

// The rings and galaxy clusters are updated in every mode with the plain rotation, the others only
// in modes that use them. A layer left out keeps its last values until its mode returns.
void UniverseFrame::handOff(float dt) {
  const UniverseCamera& c = camera_;
  const gl::Matrix4& m = c.modelViewMatrix;
  updateUDE(*layers_.udeScales, m, dt);
  updateUDE(*layers_.udeGalaxyClusters, m, dt);
  switch (c.userMode) {
    case kModePlanetarySystem: {
      updateUDE(*layers_.udeHipparcos, withoutCentre(m, c.userCenterMilkyWay), dt);
      layers_.udePlanetarySystem->setViewWithoutCentre(m);
      updateUDE(*layers_.udePlanetarySystem, withoutCentre(m, c.userCenterPlanetarySystem), dt);
      // These matrices replace the ones pushed above after the layers' updates have run. The rings
      // get only the tilt, the planetary system a further half turn about z. The centre is removed
      // after both turns, which keeps the selected point in the middle of the view.
      if (c.isSolarSystem()) {
        const gl::Matrix4 tilted = gl::Matrix4RotateY(m, solarSystemTilt(c.userScale));
        layers_.udeScales->set_modelViewMatrix(tilted);
        const gl::Matrix4 view = gl::Matrix4RotateZ(tilted, gl::kPi);
        layers_.udePlanetarySystem->setViewWithoutCentre(view);
        layers_.udePlanetarySystem->set_modelViewMatrix(
            withoutCentre(view, c.userCenterPlanetarySystem));
      }
      break;
    }
    case kModeMilkyWay: {
      const gl::Matrix4 galaxy = withoutCentre(m, c.userCenterMilkyWay);
      updateUDE(*layers_.udeMilkyWay, galaxy, dt);
      updateUDE(*layers_.udeHipparcos, galaxy, dt);
      updateUDE(*layers_.udeHalvorns, galaxy, dt);
      break;
    }
    case kModeVirtualReality:
      updateUDE(*layers_.udeHalvorns, m, dt);
      updateUDE(*layers_.udeHipparcos, m, dt);
      updateUDE(*layers_.udeVirtualReality, m, dt);
      break;
    default:
      break;
  }
}

void UniverseFrame::draw(FrameTarget& target) {
  const UniverseCamera& c = camera_;
  target.beginFrame();
  switch (c.userMode) {
    case kModePlanetarySystem:
      layers_.udeHipparcos->draw();
      layers_.udePlanetarySystem->draw();
      layers_.udeScales->drawWithMinScale(layers_.udePlanetarySystem->getMinUserScale());
      break;
    case kModeMilkyWay:
      // Without the depth test the order of the calls alone decides what covers what, so later
      // layers paint over earlier ones.
      target.setDepthTest(false);
      layers_.udeGalaxyClusters->drawNearby();
      layers_.udeGalaxyClusters->drawNamed();
      layers_.udeMilkyWay->draw();
      layers_.udeHipparcos->draw();
      layers_.udeHalvorns->draw();
      layers_.udeScales->draw();
      // During a glide the view centre lies between two systems, so no star belongs there.
      if (!c.isGliding() && c.system != nullptr && c.system->firstStar() != nullptr) {
        target.drawStarSprite(c.modelViewMatrix, c.projectionMatrix,
                              c.system->firstStar()->spectralTypeMain(), c.userScale, c.userMode, 1,
                              c.userTime);
      }
      break;
    case kModeGalaxyClusters:
      target.setDepthTest(false);
      layers_.udeScales->draw();
      layers_.udeGalaxyClusters->draw();
      layers_.udeGalaxyClusters->drawNamed();
      break;
    case kModeVirtualReality:
      layers_.udeVirtualReality->draw();
      layers_.udeHalvorns->updateVRLabel(target.callout());
      break;
    default:
      break;
  }
  // Runs in each frame outside mode 3, so leaving that mode by any route also removes its callout
  // and selection.
  if (c.userMode != kModeVirtualReality) {
    target.hideCallout();
    layers_.udeHalvorns->clearVRSelected();
  }
}

// Replaces only the model view of the two layers; their projection, scale and other values are
// those pushed by the last hand-off in mode 3.
void UniverseFrame::updateHipparcosUDEWithVirtualRealityModelviewmatrix(
    const gl::Matrix4& skyModelView) {
  layers_.udeHipparcos->set_modelViewMatrix(skyModelView);
  layers_.udeHipparcos->draw();
  layers_.udeHalvorns->set_modelViewMatrix(skyModelView);
  layers_.udeHalvorns->draw();
}

}  // namespace halvorn::universe
