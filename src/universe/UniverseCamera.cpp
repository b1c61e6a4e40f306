/*
 * Moves one camera through four scale modes, converting `userScale` between their units as it
 * crosses the thresholds, so a flight can run from a planet out to the galaxy clusters and back.
 * Gestures and targets just set state: `animationDirection`, the "moving to" pointers and timers
 * that count up to 1. Per frame, `stepDynamics` turns that state into rotation and zoom, then
 * `stepGlide` moves the view centre. The two meet in `centerTimePassed`: a turnaround sets it to 0
 * to start a glide, and the inward zoom waits until it reaches 1 again.
 */
#include "universe/UniverseCamera.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>

#include "catalogue/PlanetarySystemObject.h"
#include "catalogue/System.h"
#include "graphics/Easing.h"
#include "platform/QtStringTable.h"
#include "universe/SkyFrames.h"
#include "universe/UDEHalvorns.h"
#include "universe/UDEPlanetarySystem.h"
#include "universe/UDEVirtualReality.h"

namespace halvorn::universe {
namespace {

using gl::Vector3;

// Neighbouring thresholds are the same distance in two units: 0.001 kpc * 2.06264e8 = 206264 AU,
// and 1000 kpc / 1e6 = 0.001 Gpc. Change them in pairs, or a scale that has just been converted
// may at once qualify for the way back.
constexpr float kMilkyWayMinimumKpc = 0.001f;            // below: planetary system
constexpr float kMilkyWayMaximumKpc = 1000.0f;           // above: galaxy clusters
constexpr float kPlanetaryMaximumAu = 206264.0f;         // above: Milky Way
constexpr float kVirtualRealityEntryAu = 0.0001277625f;  // three Earth radii
constexpr float kClustersMaximumGpc = 30.0f;
constexpr float kClustersMinimumGpc = 0.001f;
constexpr float kKpcPerGpc = 1e6f;
constexpr float kVirtualRealityMaximum = 3.0f;  // Earth radii
constexpr float kVirtualRealityNotice = 2.9f;
// A flight between systems turns in the Milky Way mode, so that the glide between them always
// runs there: at least a little above the mode's lower bound.
constexpr float kMinimumSystemTurnaroundKpc = 0.0011f;
constexpr float kDoubleTapTurnaroundKpc = 40.0f;
constexpr float kClustersFlightTurnaround = 1e10f;

// For float, `min()` is the smallest positive normal value, not the most negative one; the notices
// use it to treat zero and denormals as no distance.
float smallestNormal() { return std::numeric_limits<float>::min(); }

Vector3 toGl(halvorn::Vector3 v) { return {v.x, v.y, v.z}; }

Vector3 galaxyPosition(const System* system) {
  return system != nullptr ? toGl(system->getPositionInMilkyWay()) : Vector3{};
}

Vector3 mix(Vector3 a, Vector3 b, float s) {
  return gl::Vector3Add(gl::Vector3MultiplyScalar(a, 1 - s), gl::Vector3MultiplyScalar(b, s));
}

// 1.1 at or below s, easing linearly to 1.002 at the turnaround.
float outwardBase(float scale, float turnaround, float s) {
  // For a turnaround of 40 and s = 0.8, a scale of 20.4 is halfway and gives 1.1 - 0.049 = 1.051.
  // This early return also covers turnaround == s for scales up to s, before the division below.
  if (scale <= s) return 1.1f;
  return 1.1f - 0.098f * (scale - s) / (turnaround - s);
}

// 1.1 far from the end, 1.002 at it.
float inwardBase(float scale, float end, float span) {
  // The quadratic reaches 1.1 exactly at end + span, so the speed does not jump where braking
  // starts; halfway, x = 0.5 gives 1.0265.
  if (scale <= end || scale >= end + span) return 1.1f;
  const float x = (scale - end) / span;
  return 1.002f + 0.098f * x * x;
}

// Quaternions hold the half angle: a turn of pi about z is {0, 0, 1, 0}, up to rounding.
gl::Quaternion zTurn(float angle) { return {0, 0, std::sin(angle / 2), std::cos(angle / 2)}; }

}  // namespace

float solarSystemTilt(float userScaleAu) {
  return kSolarSystemTiltRadians * (1 - graphics::transitionLogarithmic(5000, 200000, userScaleAu));
}

QString systemsNotice(float distanceKpc) {
  // The callers skip an empty text, so the label keeps what it showed before.
  if (!std::isfinite(distanceKpc) || std::fabs(distanceKpc) < smallestNormal()) return {};
  // One kiloparsec is about 3261.56 light years. 0.01 kpc prints with one decimal as 32.6, while
  // 0.02 kpc is above 50 light years and prints as 65.
  const double lightYears = static_cast<double>(distanceKpc) * 3261.5637;
  const QString number = QLocale().toString(lightYears, 'f', lightYears < 50 ? 1 : 0);
  return localized("units", "Travelling %@ light years...").replace("%@", number);
}

QString planetsNotice(float distanceAu) {
  if (!std::isfinite(distanceAu) || std::fabs(distanceAu) < smallestNormal()) return {};
  const double km = static_cast<double>(distanceAu) * 149597870.0;
  return localized("units", "Travelling %@ km...").replace("%@", QLocale().toString(km, 'f', 0));
}

UniverseCamera::UniverseCamera(CameraWorld world) : world_(std::move(world)) {
  // Reads `world_`, since the parameter has been moved from. The layers may still be null here and
  // arrive through `attachLayers`, which is why the methods below check them.
  system = world_.solarSystem;
  planet = world_.earth;
}

bool UniverseCamera::isSolarSystem() const {
  // Without the null check, a world that has no Solar System would match a camera that has no
  // system.
  return system != nullptr && system == world_.solarSystem;
}

void UniverseCamera::notify(const QString& text) const {
  if (world_.setNotificationLabel) world_.setNotificationLabel(text);
}

Vector3 UniverseCamera::positionOf(const PlanetarySystemObject* object, float dt) const {
  if (world_.planetarySystem == nullptr) return {};
  return world_.planetarySystem->positionOfPlanetarySystemObject(object, dt);
}

Vector3 UniverseCamera::selectedPosition(float dt) const {
  // This follows the layer's own selection, not `planet`, so the two must agree; both kinds of
  // glide end by bringing them into line.
  if (world_.planetarySystem == nullptr) return {};
  return world_.planetarySystem->positionOfSelectedPlanetarySystemObjectAfterTimeInterval(dt);
}

float UniverseCamera::minAnimationScale() const {
  if (world_.planetarySystem == nullptr) return 1.0f;
  return world_.planetarySystem->getMinAnimationUserScaleForObject(planet);
}

void UniverseCamera::rotateQuaternionWithVector(float dx, float dy) {
  // With the default pi / 1024, a drag of 512 points turns the view by 90 degrees.
  const float a = _radians_per_pixel;
  const gl::Quaternion turnY = gl::QuaternionMakeWithAngleAndAxis(dx * a, 0, 1, 0);
  const gl::Quaternion turnX = gl::QuaternionMakeWithAngleAndAxis(-dy * a, 1, 0, 0);
  // The new turn is multiplied on the left, so it acts about the view's axes whatever the present
  // orientation. Normalizing after each turn keeps rounding errors from building up over many
  // frames.
  userQuarternion = gl::QuaternionNormalize(
      gl::QuaternionMultiply(gl::QuaternionMultiply(turnY, turnX), userQuarternion));
}

void UniverseCamera::rotateAboutViewAxis(float angle) {
  userQuarternion = gl::QuaternionNormalize(gl::QuaternionMultiply(zTurn(-angle), userQuarternion));
}

gl::Matrix4 UniverseCamera::rotateMatrixWithArcBall(const gl::Matrix4& matrix) const {
  const gl::Quaternion q = gl::QuaternionNormalize(userQuarternion);
  // Rounding can leave w slightly outside -1...1 even after normalizing, and `acos` would then
  // return NaN.
  const float angle = 2 * std::acos(std::clamp(q.w, -1.0f, 1.0f));
  if (angle == 0) return matrix;
  // s is the sine of the half angle, by which the axis must be divided. It is 0 for w = 1 and w =
  // -1, both of which mean no visible turn and leave no axis to compute.
  const float s = std::sqrt(std::max(0.0f, 1 - q.w * q.w));
  if (s == 0) return matrix;
  return gl::Matrix4Multiply(matrix, gl::Matrix4MakeRotation(angle, q.x / s, q.y / s, q.z / s));
}

// The result is a growth factor that `zoomStep` raises to a power of dt: outward states multiply
// the scale by it, the inward one divides. States and modes without a case get 1, which leaves the
// scale alone.
float UniverseCamera::zoomBase() const {
  const float u = userScale;
  const float t = animationTurnaroundScale;
  const bool atEarth = planet != nullptr && planet == world_.earth;
  switch (animationDirection) {
    case kZoomIn:
      switch (userMode) {
        case kModePlanetarySystem:
          if (atEarth) return inwardBase(u, kEarthRadiusAu, kEarthArrivalSpanAu);
          {
            const float m = minAnimationScale();
            // Braking starts at five times the minimum. `zoomStep` ends the flight just below
            // twice the minimum, where x is about 0.25 and the base still about 1.008, so the
            // 1.002 end of the curve is not reached.
            return inwardBase(u, m, 4 * m);
          }
        case kModeVirtualReality:
          return atEarth ? inwardBase(u, 1, 4) : 1.0f;
        case kModeMilkyWay:
        case kModeGalaxyClusters:
          return 1.1f;
        default:
          return 1.0f;
      }
    case kOutGlideIn:
    case kOutStop:
      switch (userMode) {
        case kModePlanetarySystem:
        case kModeVirtualReality:
          return 1.1f;
        case kModeMilkyWay: {
          // For turnarounds below 0.05 kpc, s falls under the mode's lower bound of 0.001. Setting
          // it to -1.7 puts the whole flight near the slow end of the ramp (about 1.002 for t =
          // 0.0011), so that the short way out is not over in a frame or two.
          float s = 0.02f * t;
          if (s < 0.001f) s = -1.7f;
          return outwardBase(u, t, s);
        }
        default:
          return 1.0f;
      }
    case kOutPlanetGlideIn:
    case kOutPlanetStop:
      switch (userMode) {
        case kModePlanetarySystem:
          return outwardBase(u, t, 0.02f * t);
        case kModeVirtualReality:
          return 1.1f;
        default:
          return 1.0f;
      }
    default:
      return 1.0f;
  }
}

void UniverseCamera::stepDynamics(float dt) {
  // A timer below 1 means inertia is running; a gesture's end sets it to 0 and its beginning to 1.
  // The pan fades with the square of the time left and is gone after one second.
  if (panTimePassed < 1) {
    panTimePassed += dt;
    const float fade = (1 - panTimePassed) * (1 - panTimePassed);
    rotateQuaternionWithVector(panVelocity.x * dt * fade, -panVelocity.y * dt * fade);
  }
  if (pinchTimePassed < 1) {
    pinchTimePassed += dt;
    const float t = 1 - pinchTimePassed;
    // The fourth power makes the pinch die away faster than the pan. The lower bound keeps the
    // base of `pow` positive when a very long frame meets a negative velocity.
    const float step = std::max(0.5f, 1 + pinchVelocity * dt * t * t * t * t);
    userScale /= std::pow(step, 30 * dt);
  }
  if (rotateTimePassed < 1) {
    rotateTimePassed += dt;
    const float t = 1 - rotateTimePassed;
    rotateAboutViewAxis(rotateVelocity * dt * t * t);
  }
  // Taken before `zoomStep`, which may change the state, so the spin and the zoom of this frame
  // use the same base.
  const float f = zoomBase();
  if (animationDirection >= kZoomIn && animationDirection <= kArrived) {
    // The spin follows the zoom speed: k is 11 at a base of 1.1 and 1 at a base of 1, which leaves
    // the slow spin of `kArrived`.
    const float k = 100 * (f - 1) + 1;
    rotateQuaternionWithVector(-0.025f * k, 0.1452f * k);
  }
  // The zoom must come before the mode check. With a turnaround of 1000 kpc, a step to 1050 is set
  // back to 1000 here; checked first, 1050 would already have switched to the galaxy clusters,
  // where the turnaround is not tested.
  zoomStep(dt, f);
  const bool clamped = checkModeSwitch();
  // An inward flight that the planetary system's minimum scale stops (an inflated planet, or a
  // body whose end lies below it) ends there rather than pushing against the clamp for ever.
  if (clamped && animationDirection == kZoomIn && centerTimePassed >= 1) {
    animationDirection = kArrived;
  }
}

void UniverseCamera::zoomStep(float dt, float f) {
  // The exponent makes the zoom independent of the frame rate: at 50 frames per second and
  // `zoomSpeed` 0 a step is f itself, at 25 it is f squared. A `zoomSpeed` of 1 multiplies the
  // exponent by ten.
  const float step = std::pow(f, 50 * dt * std::pow(10.0f, zoomSpeed));
  const float t = animationTurnaroundScale;
  switch (animationDirection) {
    case kZoomIn:
      // Holds the scale at the turnaround until the centring glide is over.
      if (centerTimePassed < 1) break;
      userScale /= step;
      // The Earth is left out because its flight does not end in this mode: it goes on until
      // `checkModeSwitch` enters the virtual reality, and ends there at one Earth radius.
      if (userMode == kModePlanetarySystem && planet != world_.earth) {
        // The flight ends once the scale is below twice the object's end scale.
        if (0.5f * userScale < minAnimationScale()) animationDirection = kArrived;
      } else if (userMode == kModeVirtualReality) {
        if (planet == world_.earth) {
          if (userScale <= 1) animationDirection = kIdle;
        } else {
          // Nothing to zoom towards in the sky of another body.
          animationDirection = kArrived;
        }
      }
      break;
    case kOutGlideIn:
      userScale *= step;
      // The mode is part of the test because t is in kiloparsecs; a flight that starts in AU could
      // otherwise exceed the number long before it left the planetary system.
      if (userMode == kModeMilkyWay && userScale > t) {
        animationDirection = kZoomIn;
        userScale = t;
        // Restarts the glide timer, so `stepGlide` moves the centre while `kZoomIn` waits.
        centerTimePassed = 0;
      }
      break;
    case kOutStop:
      userScale *= step;
      if (userMode == kModeMilkyWay && userScale > t) {
        animationDirection = kArrived;
        userScale = t;
      }
      break;
    case kOutPlanetGlideIn:
      userScale *= step;
      if (userMode == kModePlanetarySystem && userScale > t) {
        animationDirection = kZoomIn;
        userScale = t;
        // A flight to the object already selected needs no glide and zooms straight back in.
        if (planetMovingTo != planet) centerTimePassed = 0;
      }
      break;
    case kOutPlanetStop:
      userScale *= step;
      if (userMode == kModePlanetarySystem && userScale > t) {
        animationDirection = kArrived;
        userScale = t;
      }
      break;
    default:
      break;
  }
}

// Makes at most one mode change per call. The thresholds are strict, so a scale that lies exactly
// on one stays in its mode.
bool UniverseCamera::checkModeSwitch() {
  // The scale is both multiplied and divided from frame to frame, so a NaN or infinity would
  // otherwise persist; it becomes 1 in the current mode's unit.
  if (!std::isfinite(userScale)) userScale = 1;
  switch (userMode) {
    case kModePlanetarySystem:
      // A value well above the notice threshold, so that the first drop below 2.9 after entering
      // the virtual reality counts as a crossing.
      lastUserScale = 100;
      if (userScale > kPlanetaryMaximumAu) {
        userMode = kModeMilkyWay;
        userScale /= kAuPerKiloparsec;
      } else if (planet != nullptr && planet == world_.earth &&
                 userScale < kVirtualRealityEntryAu) {
        userMode = kModeVirtualReality;
        // 1.27e-4 AU becomes about 2.98 Earth radii, just inside the new mode's upper bound of 3.
        userScale /= kEarthRadiusAu;
      } else if (world_.planetarySystem != nullptr) {
        // Reached only when neither mode change applied, so the minimum cannot block the Earth's
        // entry into the virtual reality once the scale is below the entry threshold.
        const float minimum = world_.planetarySystem->getMinUserScale();
        if (userScale < minimum) {
          userScale = minimum;
          return true;
        }
      }
      return false;
    case kModeMilkyWay:
      if (userScale > kMilkyWayMaximumKpc) {
        userMode = kModeGalaxyClusters;
        userScale /= kKpcPerGpc;
      } else if (userScale < kMilkyWayMinimumKpc) {
        userMode = kModePlanetarySystem;
        userScale *= kAuPerKiloparsec;
      }
      return false;
    case kModeGalaxyClusters:
      if (userScale > kClustersMaximumGpc) {
        userScale = kClustersMaximumGpc;
      } else if (userScale < kClustersMinimumGpc) {
        userMode = kModeMilkyWay;
        userScale *= kKpcPerGpc;
        // A flight started among the galaxy clusters glides to its system once it is back in
        // the Milky Way, instead of ending at the system it started from.
        if (animationDirection == kZoomIn && systemMovingTo != nullptr && !isGliding()) {
          centerTimePassed = 0;
        }
      }
      return false;
    case kModeVirtualReality:
      if (userScale > kVirtualRealityMaximum) {
        userMode = kModePlanetarySystem;
        userScale *= kEarthRadiusAu;
        return false;
      }
      // Comparing with the previous scale gives one notice per crossing: 2.98 then 2.85 notifies,
      // 2.80 after that does not, and the scale must rise above 2.9 before it can happen again.
      if (userScale < kVirtualRealityNotice && lastUserScale > kVirtualRealityNotice) {
        const bool known =
            world_.virtualReality != nullptr && world_.virtualReality->locationknown();
        notify(known ? localized("units", "Virtual reality activated.")
                     : localized("units", "Warning: Location unkown."));
      }
      lastUserScale = userScale;
      if (userScale < 1) userScale = 1;
      return false;
    default:
      // An unknown mode falls back to a valid state instead of leaving the camera stuck.
      userMode = kModeMilkyWay;
      userScale = 1;
      return false;
  }
}

// Completes a move to another system. A null target leaves the current system or object in place.
void UniverseCamera::finishSystemGlide() {
  if (systemMovingTo != nullptr) system = systemMovingTo;
  if (planetMovingTo != nullptr) planet = planetMovingTo;
  // Must be read before the pointer is cleared below. It tells a flight, which names its object,
  // from a tap on a system, which does not.
  const bool hadPlanet = planetMovingTo != nullptr;
  systemMovingTo = nullptr;
  planetMovingTo = nullptr;
  userCenterMilkyWay = galaxyPosition(system);
  if (UDEPlanetarySystem* layer = world_.planetarySystem) {
    // The system goes first, since the object is then either set within it or, after a tap, read
    // back from the layer's own selection.
    layer->setSystem(system);
    if (hadPlanet) {
      layer->setPlanetarySystemObject(planet);
    } else {
      planet = layer->selectedPSO();
    }
  }
  if (world_.halvorns != nullptr) world_.halvorns->setSystem(system);
}

void UniverseCamera::stepGlide(float dt) {
  if (!isGliding()) {
    // Refreshed in every planetary frame, so the view stays on an object that moves along its
    // orbit.
    if (userMode == kModePlanetarySystem) userCenterPlanetarySystem = selectedPosition(dt);
    return;
  }
  // In the other two modes the timer stands still, and a pending glide resumes when the view
  // returns.
  if (userMode != kModePlanetarySystem && userMode != kModeMilkyWay) return;
  // The factor 2 makes a glide last half a second.
  centerTimePassed += 2 * dt;
  const float c = centerTimePassed;
  // Smoothstep, with no speed at either end: c = 0.25 gives 0.156, c = 0.5 gives 0.5. The last
  // frame may push c past 1, but the end of the glide then sets the centre from the target itself.
  const float s = c * c * (3 - 2 * c);
  if (userMode == kModePlanetarySystem) {
    if (systemMovingTo != nullptr && systemMovingTo != system) {
      // A glide between systems that a gesture carried into the planetary mode: the object of
      // the other system cannot be reached within this one, so the move to it completes.
      centerTimePassed = 1;
      finishSystemGlide();
      userCenterPlanetarySystem = selectedPosition(dt);
      return;
    }
    // Both ends are computed anew in each frame, so the glide lands on where the target is now,
    // not where it was at the start.
    const Vector3 a = positionOf(planet, dt);
    const Vector3 b = positionOf(planetMovingTo, dt);
    userCenterPlanetarySystem = mix(a, b, s);
    if (c >= 1) {
      if (planetMovingTo != nullptr) planet = planetMovingTo;
      planetMovingTo = nullptr;
      if (world_.planetarySystem != nullptr)
        world_.planetarySystem->setPlanetarySystemObject(planet);
      userCenterPlanetarySystem = selectedPosition(dt);
    }
    return;
  }
  userCenterMilkyWay = mix(galaxyPosition(system), galaxyPosition(systemMovingTo), s);
  if (c >= 1) finishSystemGlide();
}

void UniverseCamera::updateNotificationLabelWithAnimationSystems() {
  if (system == nullptr || systemMovingTo == nullptr) return;
  const QString text = systemsNotice(system->distanceTo(*systemMovingTo));
  if (!text.isEmpty()) notify(text);
}

void UniverseCamera::updateNotificationLabelWithAnimationPlanets() {
  if (planet == nullptr || planetMovingTo == nullptr) return;
  const float time = world_.planetarySystem != nullptr ? world_.planetarySystem->time() : 0;
  const QString text = planetsNotice(planet->getDistanceTo(planetMovingTo, time));
  if (!text.isEmpty()) notify(text);
}

void UniverseCamera::setPlanetWithOutwardAnimation(PlanetarySystemObject* target) {
  if (target == nullptr) return;
  // For an object of a system that is neither the Solar System nor the current one, the flight
  // goes to its root object, if it has one.
  if (target->system() != world_.solarSystem && target->system() != system &&
      target->root() != nullptr) {
    target = target->root();
  }
  System* targetSystem = target->system();
  const float galacticDistance =
      gl::Vector3Length(gl::Vector3Subtract(galaxyPosition(system), galaxyPosition(targetSystem)));
  // Turnarounds stay inside the mode they are checked in, so that every flight reaches them.
  const auto systemTurnaround = [](float t) {
    return std::clamp(t, kMinimumSystemTurnaroundKpc, kMilkyWayMaximumKpc);
  };
  switch (userMode) {
    case kModeMilkyWay:
      animationDirection = kOutGlideIn;
      systemMovingTo = targetSystem;
      planetMovingTo = target;
      // Taking at least the current scale keeps the outward leg from starting beyond its own
      // turnaround. A system 8 kpc away gives 20 kpc, if the view is not already farther out.
      animationTurnaroundScale = systemTurnaround(std::max(2.5f * galacticDistance, userScale));
      updateNotificationLabelWithAnimationSystems();
      break;
    case kModeGalaxyClusters:
      // The view is already far enough out, so the flight starts inward; `checkModeSwitch` starts
      // the glide on entering the Milky Way. The turnaround set below is not read while zooming
      // in.
      animationDirection = kZoomIn;
      systemMovingTo = targetSystem;
      planetMovingTo = target;
      animationTurnaroundScale = kClustersFlightTurnaround;
      break;
    case kModePlanetarySystem:
    case kModeVirtualReality:
      if (targetSystem == system) {
        animationDirection = kOutPlanetGlideIn;
        planetMovingTo = target;
        const Vector3 a = toGl(PlanetarySystemObject::positionOf(target, 0));
        const Vector3 b = toGl(PlanetarySystemObject::positionOf(planet, 0));
        const float d = gl::Vector3Length(gl::Vector3Subtract(a, b));
        // Capped at the mode's upper bound, because the turnaround is tested only inside the
        // planetary mode.
        animationTurnaroundScale = std::min(std::max(2.5f * d, userScale), kPlanetaryMaximumAu);
        updateNotificationLabelWithAnimationPlanets();
      } else {
        animationDirection = kOutGlideIn;
        systemMovingTo = targetSystem;
        planetMovingTo = target;
        // `userScale` is left out here, unlike in the Milky Way case: it is in AU or Earth radii,
        // while this turnaround is in kiloparsecs.
        animationTurnaroundScale = systemTurnaround(2.5f * galacticDistance);
        updateNotificationLabelWithAnimationSystems();
      }
      break;
    default:
      return;
  }
  if (world_.dismissPopover) world_.dismissPopover();
}

// Moves only the centre and keeps the scale, stopping a running flight. Picking the current system
// returns before any state is touched.
void UniverseCamera::setSystemWithMovingAnimation(System* target) {
  if (target == system) return;
  animationDirection = kIdle;
  systemMovingTo = target;
  centerTimePassed = 0;
}

void UniverseCamera::setPlanetWithMovingAnimation(PlanetarySystemObject* target) {
  if (target == planet) return;
  animationDirection = kIdle;
  planetMovingTo = target;
  centerTimePassed = 0;
}

void UniverseCamera::pan(GesturePhase phase, gl::Vector2 translation, gl::Vector2 velocity) {
  // The drag does not turn the camera in this mode, and the early return also leaves a running
  // flight alone.
  if (userMode == kModeVirtualReality) return;
  animationDirection = kIdle;
  if (phase == GesturePhase::Began) {
    panInitial = {0, 0};
    panTimePassed = 1;
    return;
  }
  // Translations count from the start of the gesture, so only the difference to the last event is
  // applied. The minus on y cancels the one inside `rotateQuaternionWithVector`; the inertia in
  // `stepDynamics` needs the same sign.
  rotateQuaternionWithVector(translation.x - panInitial.x, -(translation.y - panInitial.y));
  panInitial = translation;
  if (phase == GesturePhase::Ended) {
    panVelocity = velocity;
    panTimePassed = 0;
  }
}

void UniverseCamera::pinch(GesturePhase phase, float scale, float velocity) {
  animationDirection = kIdle;
  if (phase == GesturePhase::Began) {
    pinchInitial = 1;
    pinchTimePassed = 1;
    return;
  }
  // The scale is cumulative too: going from 1.25 to 1.5 divides `userScale` by 1.2, so spreading
  // the fingers zooms in. The guards avoid a division by zero and a scale that turns infinite.
  if (scale > 0 && pinchInitial > 0) userScale /= scale / pinchInitial;
  pinchInitial = scale;
  if (phase == GesturePhase::Ended) {
    // Limits how far a quick flick can carry the zoom once the fingers are lifted.
    pinchVelocity = std::clamp(velocity, -7.0f, 7.0f);
    pinchTimePassed = 0;
  }
}

void UniverseCamera::rotate(GesturePhase phase, float rotation, float velocity) {
  animationDirection = kIdle;
  if (phase == GesturePhase::Began) {
    rotateInitial = 0;
    rotateTimePassed = 1;
    return;
  }
  // As in `pan`, only the change since the last event is applied.
  rotateAboutViewAxis(rotation - rotateInitial);
  rotateInitial = rotation;
  if (phase == GesturePhase::Ended) {
    rotateVelocity = velocity;
    rotateTimePassed = 0;
  }
}

// Toggles between near and far: out to 40 kpc from the planetary system or the sky, back in to the
// current object from the wider modes.
void UniverseCamera::doubleTap() {
  if (userMode == kModePlanetarySystem || userMode == kModeVirtualReality) {
    // An unfinished glide is dropped, not completed: the centre returns to the current object and
    // the empty text replaces the travelling notice.
    if (isGliding()) {
      planetMovingTo = nullptr;
      centerTimePassed = 1;
      userCenterPlanetarySystem = selectedPosition(0);
      notify(QString());
    }
    animationDirection = kOutStop;
    animationTurnaroundScale = kDoubleTapTurnaroundKpc;
  } else if (userMode == kModeMilkyWay || userMode == kModeGalaxyClusters) {
    if (isGliding()) {
      systemMovingTo = nullptr;
      centerTimePassed = 1;
      userCenterMilkyWay = galaxyPosition(system);
      notify(QString());
    }
    animationDirection = kZoomIn;
  }
}

gl::Matrix4 UniverseCamera::sceneModelView() const {
  switch (userMode) {
    case kModePlanetarySystem: {
      gl::Matrix4 m = modelViewMatrix;
      // The matrices apply to a point from right to left: first the centre is moved to the origin,
      // then come the half turn about z, the tilt and the camera's rotation. The scene therefore
      // turns about the view centre.
      if (isSolarSystem()) {
        m = gl::Matrix4Multiply(m, gl::Matrix4MakeYRotation(solarSystemTilt(userScale)));
        m = gl::Matrix4Multiply(m, gl::Matrix4MakeZRotation(gl::kPi));
      }
      const Vector3 c = userCenterPlanetarySystem;
      return gl::Matrix4Translate(m, -c.x, -c.y, -c.z);
    }
    case kModeMilkyWay: {
      const Vector3 c = userCenterMilkyWay;
      return gl::Matrix4Translate(modelViewMatrix, -c.x, -c.y, -c.z);
    }
    default:
      return modelViewMatrix;
  }
}

void UniverseCamera::pickingRay(float x, float y, float w, float h, Vector3* origin,
                                Vector3* direction) const {
  const gl::Matrix4 scene = sceneModelView();
  // Inverting projection and scene together takes view points straight into scene coordinates, so
  // the ray can be compared with positions in kpc or AU.
  const gl::Matrix4 inverse = gl::Matrix4Invert(gl::Matrix4Multiply(projectionMatrix, scene));
  // Points become -1...1 with y flipped, since view points count downwards: the top left corner is
  // (-1, 1). The caller must ensure that w and h are not 0.
  const float nx = 2 * x / w - 1;
  const float ny = 1 - 2 * y / h;
  const auto unproject = [&inverse](float px, float py, float pz) {
    const gl::Vector4 p = gl::Matrix4MultiplyVector4(inverse, {px, py, pz, 1});
    const float pw = p.w != 0 ? p.w : 1;
    return Vector3{p.x / pw, p.y / pw, p.z / pw};
  };
  *direction =
      gl::Vector3Normalize(gl::Vector3Subtract(unproject(nx, ny, 1), unproject(nx, ny, -1)));
  // The camera stands `userScale` in front of the view centre.
  *origin = gl::Matrix4MultiplyVector3WithTranslation(gl::Matrix4Invert(scene), {0, 0, userScale});
}

void UniverseCamera::tap(float x, float y, float w, float h) {
  // Any tap stops a running flight, even one that hits nothing.
  animationDirection = kIdle;
  if (w <= 0 || h <= 0) return;
  Vector3 origin;
  Vector3 direction;
  switch (userMode) {
    case kModeMilkyWay:
      if (world_.halvorns == nullptr) return;
      pickingRay(x, y, w, h, &origin, &direction);
      if (System* picked = world_.halvorns->findNearestSystemToLine(direction, origin)) {
        // The picked system glides to the centre at the present scale; no zoom follows.
        setSystemWithMovingAnimation(picked);
      }
      return;
    case kModePlanetarySystem:
      if (world_.planetarySystem == nullptr) return;
      pickingRay(x, y, w, h, &origin, &direction);
      if (PlanetarySystemObject* picked =
              world_.planetarySystem->findNearestPlanetarySystemObjectToLine(direction, origin)) {
        setPlanetWithMovingAnimation(picked);
      }
      return;
    case kModeVirtualReality:
      if (world_.halvorns != nullptr) {
        // Passes the tap relative to the middle of the view, with y still counting downwards:
        // (600, 150) in a view of 800 x 600 gives (0.5, -0.5).
        world_.halvorns->findNearestSystemToTouchInVR(
            {(x - w / 2) / (w / 2), (y - h / 2) / (h / 2)});
      }
      return;
    default:
      return;
  }
}

}  // namespace halvorn::universe
