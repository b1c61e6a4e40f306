/*
 * Feeds the sky view from the clock, the motion sensor and the position source, and draws it with
 * OpenGL. Updates start in the constructor and stop in the destructor; position reports arrive
 * between frames through Qt signals. For each frame, update has to set the sidereal time and the
 * Sun's place before drawSky uses what follows from them. Drawing goes from back to front, Sun,
 * grids, Earth, and each step puts back the depth test and blending it changed.
 */
#include "universe/VirtualRealitySky.h"

#include <QGeoPositionInfoSource>
#include <cmath>

#include "catalogue/JulianDate.h"
#include "catalogue/Planet.h"
#include "catalogue/Star.h"
#include "graphics/GLFunctions.h"
#include "graphics/GraphicsLog.h"
#include "graphics/HalvornSharegroup.h"
#include "graphics/SEarth.h"
#include "graphics/SGrid.h"
#include "graphics/SQuad.h"
#include "graphics/SStar.h"
#include "platform/MotionSource.h"
#include "universe/PlanetarySystemObjectDisplay.h"
#include "universe/VirtualRealityFrames.h"

namespace halvorn::universe {
namespace {

// The Sun's disc is drawn larger than its true half degree so that it reads as the Sun.
constexpr float kDotSize = 0.045f;
// The ring's largest size; drawEarth scales it down from there.
constexpr float kRingSize = 0.2f;
// Three kilometres and ten kilometres, as the sky needs no more.
constexpr int kPositionIntervalMs = 60000;

// The turn is applied before the translation, so an object turns about its own centre and not
// about the viewer.
gl::Matrix4 placed(gl::Vector3 at, gl::Quaternion turn, float size) {
  gl::Matrix4 m = gl::Matrix4Multiply(gl::Matrix4MakeTranslation(at.x, at.y, at.z),
                                      gl::Matrix4MakeWithQuaternion(turn));
  return gl::Matrix4Scale(m, size, size, size);
}

}  // namespace

// Empty without a motion source, while its updates are not running, or when its frame is not tied
// to true north, since the heading would then be arbitrary. horizonRotation replaces an empty
// attitude with the upright one.
std::optional<gl::Quaternion> MotionSkyAttitude::attitude() const {
  if (motion_ == nullptr || !motion_->isDeviceMotionActive()) return std::nullopt;
  const DeviceMotion m = motion_->deviceMotion();
  if (!m.trueNorth) return std::nullopt;
  return gl::Quaternion{static_cast<float>(m.quaternion.x), static_cast<float>(m.quaternion.y),
                        static_cast<float>(m.quaternion.z), static_cast<float>(m.quaternion.w)};
}

VirtualRealitySky::VirtualRealitySky(MotionSource* motion, Planet* earth, Clock clock,
                                     graphics::HalvornSharegroup& textures, bool usePositionSource)
    : motion_(motion), motionAttitude_(motion), clock_(std::move(clock)), textures_(textures) {
  setEarth(earth);
  // The base class is handed the address of a member, so the source lives inside the object that
  // reads it.
  setAttitudeSource(&motionAttitude_);
  if (motion_ != nullptr && motion_->isDeviceMotionAvailable()) {
    motion_->startDeviceMotionUpdates(this);
  } else {
    graphics::graphicsLog(QStringLiteral("No core motion available"));
  }
  // The source becomes a child of this object, and is null where the platform offers none; all
  // later uses check for that.
  if (usePositionSource) positions_ = QGeoPositionInfoSource::createDefaultSource(this);
  if (positions_ != nullptr) {
    positions_->setUpdateInterval(kPositionIntervalMs);
    connect(positions_, &QGeoPositionInfoSource::positionUpdated, this,
            [this](const QGeoPositionInfo& info) {
              // Any report counts as an answer, even one without a valid coordinate, which sets
              // the place to latitude 0, longitude 0.
              setPositionSourceAnswered(true);
              const QGeoCoordinate c = info.coordinate();
              if (c.isValid()) {
                locationDidUpdate(c.latitude(), c.longitude());
              } else {
                locationDidUpdate(0, 0);
              }
            });
    connect(positions_, &QGeoPositionInfoSource::errorOccurred, this,
            [this](QGeoPositionInfoSource::Error) {
              // Only a source that had answered loses the place; else the setting stays.
              if (!positions_->lastKnownPosition().isValid()) return;
              locationDidFail();
            });
    positions_->startUpdates();
  }
}

// Updates are stopped under the same `this` they were started with. The position source itself is
// deleted afterwards by QObject, as its child.
VirtualRealitySky::~VirtualRealitySky() {
  if (motion_ != nullptr) motion_->stopDeviceMotionUpdates(this);
  if (positions_ != nullptr) positions_->stopUpdates();
}

// The frame's duration is ignored: everything comes from the clock's absolute time, so slow or
// skipped frames cause no drift. Without a clock the last values stay.
void VirtualRealitySky::update(float) {
  if (!clock_) return;
  const auto now = clock_();
  setGreenwichSiderealTime(static_cast<float>(getMST(now)));
  if (Planet* e = earth()) {
    // The subtraction comes before the narrowing to float: near 2.45 million days a float moves in
    // steps of a quarter of a day.
    const float days = static_cast<float>(getJulianDate(now) - kJulianDateJ2000);
    const Vector3 p = e->getPositionAtTime(days, nullptr);
    // The catalogue gives the Earth as seen from the Sun; negating it gives the Sun as seen from
    // the Earth, so (1, 0, 0) becomes (-1, 0, 0).
    setSunposition({-p.x, -p.y, -p.z});
  }
}

void VirtualRealitySky::drawSky() {
  drawSun();
  drawGrids();
  drawEarth();
}

void VirtualRealitySky::drawSun() {
  const Planet* e = earth();
  const auto* sun = e != nullptr ? dynamic_cast<const Star*>(e->root()) : nullptr;
  // The Sun at six Earth radii along its direction, at its true apparent size from there.
  const float solarRadii = sun != nullptr && sun->radius().value > 0 ? sun->radius().value : 1;
  const float radius = solarRadii * PlanetarySystemObjectDisplay::kAuPerSolarRadius;
  graphics::SStar::drawAtPosition(sunDrawPosition(), sunModelView(), sunProjection(),
                                  sun != nullptr ? sun->spectralTypeMain() : std::string("G"),
                                  kSunScaleAu, 0, radius * kSunDistanceFactor,
                                  hookFrame().userTime);
}

void VirtualRealitySky::drawGrids() {
  auto& f = graphics::gl();
  // With the depth test off OpenGL writes no depth either, so the grids cover the Sun, and the
  // Earth drawn next can cover them. Drawn after the Earth, they would show through the ground.
  f.glDisable(GL_DEPTH_TEST);
  const float alpha = gridAlpha();
  graphics::SGrid::drawWithModelViewMatrix(horizonGridMatrix(), {0, 1, 0, alpha}, 2);
  graphics::SGrid::drawWithModelViewMatrix(equatorialGridMatrix(), {1, 0, 0, alpha}, 1);
  f.glEnable(GL_DEPTH_TEST);
}

void VirtualRealitySky::drawEarth() {
  const SkyHookFrame frame = hookFrame();
  Planet* e = earth();
  // Leaves before any OpenGL state is changed, so nothing has to be restored.
  if (e == nullptr) return;
  const float days = clock_ ? static_cast<float>(getJulianDate(clock_()) - kJulianDateJ2000) : 0;
  const Vector3 p = e->getPositionAtTime(days, nullptr);
  // A catalogue value that is unknown as NaN would spread through the whole globe matrix, so it
  // counts as 0.
  const float tilt = std::isfinite(e->tilt().value) ? e->tilt().value : 0;
  const float inclination = std::isfinite(e->inclination().value) ? e->inclination().value : 0;
  // One turn a sidereal day, as the globe turns under the sky.
  const float rotationAngle = frame.localSiderealTime * gl::kPi / 180;
  const EarthInSky globe = earthInSky(frame, {p.x, p.y, p.z}, tilt, inclination, rotationAngle);

  auto& f = graphics::gl();
  graphics::SEarth::drawEarthWithModelViewMatrix(
      placed(globe.globePosition, globe.globeOrientation, 1), frame.projectionMatrix,
      globe.lightPosition, frame.userScale);

  if (globe.showsPositionDot) {
    f.glEnable(GL_BLEND);
    f.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The marker has to stay visible where the globe's surface lies in front of it.
    f.glDisable(GL_DEPTH_TEST);
    graphics::SQuad::useAlphaTextureShader();
    textures_.bindTexture(QStringLiteral("blob.png"));
    const float e2 = globe.lookUp;
    const gl::Vector3 at =
        gl::QuaternionRotateVector3(globe.partialHorizon, {-1.5f * e2, 0, -2 * e2});
    const float lambda = frame.slerp23;
    graphics::SQuad::drawAlphaTextureWithModelViewMatrix(placed(at, globe.partialHorizon, kDotSize),
                                                         frame.projectionMatrix,
                                                         {0, 0, 1, 0.7f * lambda});
    // psi runs from 0 to a quarter turn each time userTime advances by pi. The ring grows with its
    // squared sine from 0 to kRingSize, while its opacity rises to 0.4 at half size and falls back
    // to 0, so the jump back to the start is not seen.
    const float psi = std::fmod(frame.userTime / 2, gl::kPi / 2);
    const float ring = std::sin(psi);
    graphics::SQuad::drawAlphaTextureWithModelViewMatrix(
        placed(at, globe.partialHorizon, kRingSize * ring * ring), frame.projectionMatrix,
        {0, 0, 1, std::min(1.f, 0.4f * std::sin(2 * psi)) * lambda});
    f.glEnable(GL_DEPTH_TEST);
    f.glDisable(GL_BLEND);
  }
  f.glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace halvorn::universe
