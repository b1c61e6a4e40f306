#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/Planet.h"
#include "catalogue/Star.h"
#include "catalogue/System.h"
#include "support/StoreSurroundings.h"
#include "universe/UniverseCamera.h"
#include "universe/UniverseFrame.h"
#include "universe/UniverseLayers.h"

namespace halvorn::test {

using universe::UniverseCamera;

// A planetary-system layer with a chosen minimum scale and picking among the system's objects
// at their catalogue positions (nearest to the ray within three scales of the camera).
class PickingPlanetarySystem : public universe::UDEPlanetarySystem {
 public:
  explicit PickingPlanetarySystem(float minimumScale) : minimumScale_(minimumScale) {}
  float getMinUserScale() const override { return minimumScale_; }
  float getMinAnimationUserScaleForObject(const PlanetarySystemObject* object) const override {
    return object != nullptr && object->isStar()
               ? UDEPlanetarySystem::getMinAnimationUserScaleForObject(object)
               : 4 * minimumScale_;
  }
  PlanetarySystemObject* findNearestPlanetarySystemObjectToLine(gl::Vector3 v,
                                                                gl::Vector3 o) const override {
    if (system_ == nullptr) return nullptr;
    PlanetarySystemObject* best = nullptr;
    float bound = 1e9f;
    for (PlanetarySystemObject* object : system_->planetarySystemObjects()) {
      const gl::Vector3 p = positionOfPlanetarySystemObject(object, 0);
      const gl::Vector3 w = gl::Vector3Subtract(p, o);
      if (gl::Vector3Length(w) >= 3 * _userScale()) continue;
      const float d = gl::Vector3Length(gl::Vector3CrossProduct(w, v));
      if (d < bound) {
        bound = d;
        best = object;
      }
    }
    return best;
  }

 private:
  float minimumScale_;
};

// A catalogue-system layer that picks among the systems it is given, as the drawn one does.
class PickingHalvorns : public universe::UDEHalvorns {
 public:
  std::vector<System*> systems;
  std::vector<gl::Vector2> vrTouches;
  System* findNearestSystemToLine(gl::Vector3 v, gl::Vector3 o) const override {
    System* best = nullptr;
    float bound = 1e9f;
    for (System* system : systems) {
      const auto q = system->getPositionInMilkyWay();
      const gl::Vector3 w = gl::Vector3Subtract(o, {q.x, q.y, q.z});
      if (gl::Vector3Length(w) >= 3 * _userScale()) continue;
      const float d = gl::Vector3Length(gl::Vector3CrossProduct(v, w));
      if (d < bound) {
        bound = d;
        best = system;
      }
    }
    return best;
  }
  void findNearestSystemToTouchInVR(gl::Vector2 touch) override { vrTouches.push_back(touch); }
};

// The bundle's starting catalogue in a store of its own, the universe layers (empty ones where
// a test gives none) and a camera over them.
class UniverseTest : public StoreSurroundingsTest {
 protected:
  UniverseTest()
      : StoreSurroundingsTest(
            "universe", std::chrono::system_clock::time_point{std::chrono::seconds(1577836800)}) {
    copyBundleCatalogue(std::filesystem::path(HALVORN_BUNDLE_DIR) / "systems.xml");
    loadAndHandOver();
  }

  // Layers with these doubles (null: the layer already set, else the base layer) and a camera at
  // its start values.
  void makeCamera(std::unique_ptr<universe::UDEPlanetarySystem> planetary = nullptr,
                  std::unique_ptr<universe::UDEHalvorns> halvorns = nullptr) {
    if (halvorns) layers_.udeHalvorns = std::move(halvorns);
    if (planetary) layers_.udePlanetarySystem = std::move(planetary);
    fillIn(layers_.udeHipparcos);
    fillIn(layers_.udeScales);
    fillIn(layers_.udeHalvorns);
    fillIn(layers_.udePlanetarySystem);
    fillIn(layers_.udeGalaxyClusters);
    fillIn(layers_.udeVirtualReality);
    layers_.udePlanetarySystem->setSolarSystem(store_->solarSystem());
    universe::CameraWorld world;
    world.planetarySystem = layers_.udePlanetarySystem.get();
    world.halvorns = layers_.udeHalvorns.get();
    world.virtualReality = layers_.udeVirtualReality.get();
    world.solarSystem = store_->solarSystem();
    world.earth = store_->earth();
    world.setNotificationLabel = [this](const QString& text) { notices_ << text; };
    world.dismissPopover = [this] { ++popoversDismissed_; };
    camera_ = std::make_unique<UniverseCamera>(world);
    camera_->_radians_per_pixel = gl::kPi / 1280;
    layers_.udePlanetarySystem->setSystem(camera_->system);
    layers_.udePlanetarySystem->setPlanetarySystemObject(camera_->planet);
    layers_.udeHalvorns->setSystem(camera_->system);
    const auto sun = camera_->system->getPositionInMilkyWay();
    camera_->userCenterMilkyWay = {sun.x, sun.y, sun.z};
  }

  template <typename Layer>
  static void fillIn(std::unique_ptr<Layer>& layer) {
    if (!layer) layer = std::make_unique<Layer>();
  }

  // The camera's half of a frame and its matrices, without the layers' hand-off.
  void step(float dt, float width = 1280, float height = 800) {
    camera_->stepDynamics(dt);
    camera_->modelViewMatrix = camera_->rotateMatrixWithArcBall(gl::Matrix4Identity());
    camera_->stepGlide(dt);
    camera_->projectionMatrix = universe::universeProjection(width, height, camera_->userScale);
    layers_.udeHalvorns->set_userScale(camera_->userScale);
    layers_.udePlanetarySystem->set_userScale(camera_->userScale);
  }

  // Frames of 1/30 s until the flight is over (or `limit` frames): the distinct states seen.
  std::vector<int> fly(int limit, int* frames) {
    std::vector<int> states{camera_->animationDirection};
    int n = 0;
    while (n < limit && camera_->animationDirection != universe::kIdle &&
           camera_->animationDirection != universe::kArrived) {
      step(1.0f / 30);
      ++n;
      if (camera_->animationDirection != states.back())
        states.push_back(camera_->animationDirection);
    }
    *frames = n;
    return states;
  }

  System& systemNamed(const std::string& identifier) {
    for (System* system : store_->systemAll()) {
      if (system->identifier() == identifier) return *system;
    }
    throw std::runtime_error("no system " + identifier);
  }

  universe::UniverseLayers layers_;
  std::unique_ptr<UniverseCamera> camera_;
  QStringList notices_;
  int popoversDismissed_ = 0;
};

}  // namespace halvorn::test
