#pragma once

#include <QString>
#include <functional>

#include "graphics/GLMath.h"

namespace halvorn {
class PlanetarySystemObject;
class System;
}  // namespace halvorn

namespace halvorn::universe {

class UDEHalvorns;
class UDEPlanetarySystem;
class UDEVirtualReality;

// The stages a gesture reports, as the recognisers of the view deliver them.
enum class GesturePhase { Began, Changed, Ended };

// The scale modes; each has its own unit of `userScale`.
inline constexpr int kModePlanetarySystem = 0;  // astronomical units
inline constexpr int kModeMilkyWay = 1;         // kiloparsecs
inline constexpr int kModeGalaxyClusters = 2;   // gigaparsecs
inline constexpr int kModeVirtualReality = 3;   // Earth radii

// The fly-to states (`animationDirection`).
enum FlightState : int {
  kIdle = 0,
  kZoomIn = 1,
  kOutGlideIn = 2,        // out to the turnaround in mode 1, glide to the new system, zoom in
  kOutStop = 3,           // out to the turnaround in mode 1, then stop
  kOutPlanetGlideIn = 4,  // out to the turnaround in mode 0, glide to the new object, zoom in
  kOutPlanetStop = 5,     // out to the turnaround in mode 0, then stop
  kArrived = 6,           // no zoom, a slow spin
};

inline constexpr float kEarthRadiusAu = 4.25875e-5f;
// The inward flight to the Earth slows down over its last nine Earth radii.
inline constexpr float kEarthArrivalSpanAu = 9 * kEarthRadiusAu;
inline constexpr float kAuPerKiloparsec = 2.06264e8f;

// What the camera works with besides itself: the three layers it asks and moves, the store's
// Solar System and Earth, and the screen's notice and popover.
struct CameraWorld {
  UDEPlanetarySystem* planetarySystem = nullptr;
  UDEHalvorns* halvorns = nullptr;
  UDEVirtualReality* virtualReality = nullptr;
  System* solarSystem = nullptr;
  PlanetarySystemObject* earth = nullptr;
  std::function<void(const QString&)> setNotificationLabel;
  std::function<void()> dismissPopover;
};

// The universe view's camera: orientation, centres and zoom in four scale modes, the fly-to
// state machine, the centring glide, gestures with inertia and picking by tap. Everything
// advances in the per-frame steps, at the screen's frame rate; main thread only.
class UniverseCamera {
 public:
  // The start values: the Milky Way at 19 kpc, the Solar System and the Earth current.
  explicit UniverseCamera(CameraWorld world);

  // Per-frame steps before the model view: inertia, the zoom of the flight, the mode check.
  void stepDynamics(float dt);
  // After the model view: the centring glide (or following the selected object).
  void stepGlide(float dt);
  // The zoom base of the current state and mode (1 means no zoom).
  float zoomBase() const;
  // The mode thresholds; answers whether mode 0 had to raise the scale to its minimum.
  bool checkModeSwitch();

  void setPlanetWithOutwardAnimation(PlanetarySystemObject* target);
  void setSystemWithMovingAnimation(System* target);
  void setPlanetWithMovingAnimation(PlanetarySystemObject* target);

  // Turns the camera as a drag of (dx, dy) points would, in view space.
  void rotateQuaternionWithVector(float dx, float dy);
  // Turns the camera about the view's z axis by -angle.
  void rotateAboutViewAxis(float angle);
  // `matrix` times the rotation of the orientation.
  gl::Matrix4 rotateMatrixWithArcBall(const gl::Matrix4& matrix) const;

  void pan(GesturePhase phase, gl::Vector2 translation, gl::Vector2 velocity);
  void pinch(GesturePhase phase, float scale, float velocity);
  void rotate(GesturePhase phase, float rotation, float velocity);
  void doubleTap();
  // A tap at (x, y) points in a view of w x h points; picks through the frame's matrices.
  void tap(float x, float y, float w, float h);

  // The model view the layers of the current system are drawn with (view centre removed),
  // from the frame's rotation `modelViewMatrix`.
  gl::Matrix4 sceneModelView() const;
  bool isSolarSystem() const;
  bool isGliding() const { return centerTimePassed < 1; }

  // Camera fields.
  gl::Quaternion userQuarternion{0, 0, 1, -4.371139e-8f};
  gl::Vector3 userCenterMilkyWay;         // kpc
  gl::Vector3 userCenterPlanetarySystem;  // AU
  float userScale = 19;
  float lastUserScale = 19;
  int userMode = kModeMilkyWay;
  float userTime = 0;
  System* system = nullptr;
  System* systemMovingTo = nullptr;
  PlanetarySystemObject* planet = nullptr;
  PlanetarySystemObject* planetMovingTo = nullptr;
  gl::Matrix4 modelViewMatrix = gl::Matrix4Identity();
  gl::Matrix4 projectionMatrix = gl::Matrix4Identity();
  gl::Vector2 panVelocity;  // points per second
  gl::Vector2 panInitial;
  float panTimePassed = 1;
  float pinchVelocity = 0;
  float pinchInitial = 1;
  float pinchTimePassed = 1;
  float centerTimePassed = 1;
  float rotateTimePassed = 0;
  float rotateInitial = 0;
  float rotateVelocity = 0;
  float zoomSpeed = 0;  // exponent of 10, -1...1
  float _radians_per_pixel = gl::kPi / 1024;
  int animationDirection = kIdle;
  float animationTurnaroundScale = 0;

  const CameraWorld& world() const { return world_; }
  // The layers the camera asks and moves, once the screen has made them.
  void attachLayers(UDEPlanetarySystem* planetarySystem, UDEHalvorns* halvorns,
                    UDEVirtualReality* virtualReality) {
    world_.planetarySystem = planetarySystem;
    world_.halvorns = halvorns;
    world_.virtualReality = virtualReality;
  }

 private:
  void zoomStep(float dt, float f);
  void finishSystemGlide();
  void updateNotificationLabelWithAnimationSystems();
  void updateNotificationLabelWithAnimationPlanets();
  void notify(const QString& text) const;
  float minAnimationScale() const;
  gl::Vector3 positionOf(const PlanetarySystemObject* object, float dt) const;
  gl::Vector3 selectedPosition(float dt) const;
  // The ray under a view point, in the coordinates of the current mode's scene.
  void pickingRay(float x, float y, float w, float h, gl::Vector3* origin,
                  gl::Vector3* direction) const;

  CameraWorld world_;
};

// The Solar System's tilt about y while the view is near it: kSolarSystemTiltRadians up to
// 5000 AU, easing logarithmically to 0 at 200000 AU.
float solarSystemTilt(float userScaleAu);

// The travelling-distance notices, or an empty text for a distance that is missing or too small.
QString systemsNotice(float distanceKpc);
QString planetsNotice(float distanceAu);

}  // namespace halvorn::universe
