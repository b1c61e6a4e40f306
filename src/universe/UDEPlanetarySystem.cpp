/*
 * Shows one planetary system and keeps it moving: a display per catalogue object, plus spacecraft
 * tracks and an asteroid belt when the system is the solar one. setSystem must run first, since
 * update and draw return until it has set dataLoaded_. From then on update advances time_, counted
 * in days, hands it to the displays and steps the belt, and draw shows the result through the
 * camera that displayCamera builds. userScale_ and selectedPSO_ decide which bodies and trails
 * suit the current view. Without a GL context the loading and the motion still work.
 */
#include "universe/UDEPlanetarySystem.h"

#include <QFile>
#include <QOpenGLContext>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

#include "catalogue/Binary.h"
#include "catalogue/Planet.h"
#include "catalogue/Satellite.h"
#include "catalogue/System.h"
#include "graphics/Bundle.h"
#include "graphics/GLFunctions.h"
#include "graphics/HalvornSharegroup.h"
#include "graphics/SLabel.h"
#include "graphics/ShaderUse.h"

namespace halvorn::universe {
namespace {

using graphics::gl;

// Objects closer than this to the system's origin stand at its centre.
constexpr float kCentreTolerance = 1e-10f;
// Jupiter's mass in solar masses, for its pull on the belt.
constexpr double kJupiterMass = 0.00095479194;
// Softening of the belt's forces (AU squared), so that a close pass cannot blow a record up.
constexpr double kSoftening = 0.0001;

// Rejects NaN, infinity, zero, negative values and denormals: min() is the smallest normal
// positive float, not the most negative one.
bool isUsableLength(float value) {
  return std::isfinite(value) && value >= std::numeric_limits<float>::min();
}

// A missing or unreadable file gives an empty array, which the loaders take as zero records.
QByteArray readBundleBinary(const QString& name) {
  const QString path = graphics::BundleFolder().pathForResource(name, QStringLiteral("binary"));
  if (path.isEmpty()) return {};
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

const Planet* findPlanet(const System* system, const char* englishName) {
  if (system == nullptr) return nullptr;
  for (const Planet* planet : system->planets()) {
    if (planet->identifierEnglish() == englishName) return planet;
  }
  return nullptr;
}

double norm3(double x, double y, double z) { return std::sqrt(x * x + y * y + z * z); }

}  // namespace

UDEPlanetarySystem::UDEPlanetarySystem(graphics::DeviceTraits traits, bool withGL)
    : UniverseDrawableElement(traits), withGL_(withGL) {}

// The body of a destructor runs before members are destroyed, so the displays go while the rest of
// this object still exists.
UDEPlanetarySystem::~UDEPlanetarySystem() { displays_.clear(); }

// Asked afresh at each use, because a context can become current or cease to be so between calls.
bool UDEPlanetarySystem::hasGL() const {
  return withGL_ && QOpenGLContext::currentContext() != nullptr;
}

void UDEPlanetarySystem::setSystem(System* system) {
  if (system != nullptr && !system->planets().empty() && updateHue_) {
    updateHue_(*system->planets().front());
  }
  // Cleared before the early return below, so that a null or empty system leaves update and draw
  // idle rather than working on the previous one.
  dataLoaded_ = false;
  displays_.clear();  // gives each old object's display resources back
  // A null argument selects the solar system.
  isSolarSystem_ = system == nullptr || system == solarSystem_;
  system_ = isSolarSystem_ ? solarSystem_ : system;
  selectedPSO_ = nullptr;
  if (system_ == nullptr || system_->planets().empty()) return;

  time_ = 0;
  typicalTimeScale_ = 1000000;
  // The object at the origin at time 0 becomes the selection. If several stand there the last one
  // wins, and if none does the selection stays null, which the other methods allow for.
  for (PlanetarySystemObject* object : system_->planetarySystemObjects()) {
    const Vector3 p = object->getPositionAtTime(0, nullptr);
    if (std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z) <= kCentreTolerance) selectedPSO_ = object;
  }
  // Earth is looked up in the solar system even when another system is shown, and is null if there
  // is no solar system.
  const Planet* earth = findPlanet(solarSystem_, "Earth");
  auto prepare = [&](PlanetarySystemObject* object) {
    auto display = std::make_unique<PlanetarySystemObjectDisplay>(*object, solarSystem_, earth);
    display->prepareForDisplay(hasGL());
    // Keeps the shortest positive period, moons included, as the number of days that pass per
    // second at orbit speed 0. Periods of 88, 365 and 27 give 27. Zero and NaN fail the first
    // test.
    const float period = display->psoPeriod();
    if (period > 0 && period < typicalTimeScale_) typicalTimeScale_ = period;
    displays_.push_back(std::move(display));
  };
  // Satellites are added in a second pass, so they come last in displays_. That is the drawing
  // order, and it also settles ties in findNearestPlanetarySystemObjectToLine, where the earlier
  // entry wins.
  for (PlanetarySystemObject* object : system_->planetarySystemObjects()) {
    if (!object->isSatellite()) prepare(object);
  }
  for (PlanetarySystemObject* object : system_->planetarySystemObjects()) {
    if (object->isSatellite()) prepare(object);
  }
  if (!(typicalTimeScale_ > 0)) typicalTimeScale_ = 365;

  if (isSolarSystem_) {
    // The tracks stay loaded when the system changes, so they are read once. The resize has to
    // come first, since loadSpacecraftWithName ignores an index outside the vector.
    if (spacecrafts_.empty()) {
      spacecrafts_.resize(4);
      loadSpacecraftWithName(QStringLiteral("Voyager 1"), QStringLiteral("voyager1.8192"), 0);
      loadSpacecraftWithName(QStringLiteral("Voyager 2"), QStringLiteral("voyager2.8192"), 1);
      loadSpacecraftWithName(QStringLiteral("Pioneer 10"), QStringLiteral("pioneer10.8192"), 2);
      loadSpacecraftWithName(QStringLiteral("Pioneer 11"), QStringLiteral("pioneer11.8192"), 3);
    }
    if (asteroids_.empty()) {
      loadAsteroids();
      if (hasGL() && !asteroids_.empty() && !asteroidVBA_.isMade()) {
        auto& f = gl();
        const graphics::SimpleShader& shader = graphics::useProgram("PointsSimple");
        asteroidVBA_ = graphics::GLVertexArray::make();
        // The vertex array records the buffer that is bound while the attribute is set, so both
        // must be bound before pointAttribute. The array is unbound before the buffer.
        f.glBindVertexArray(asteroidVBA_.name());
        asteroidVBPos_ = graphics::GLBuffer::make();
        f.glBindBuffer(GL_ARRAY_BUFFER, asteroidVBPos_.name());
        f.glBufferData(GL_ARRAY_BUFFER,
                       static_cast<GLsizeiptr>(asteroids_.size() * sizeof(Asteroid)),
                       asteroids_.data(), GL_STREAM_DRAW);
        // The stride is a whole Asteroid: the buffer carries the velocities too, and the shader
        // steps over them.
        graphics::pointAttribute(shader, "Position", 3, sizeof(Asteroid), 0);
        f.glBindVertexArray(0);
        f.glBindBuffer(GL_ARRAY_BUFFER, 0);
      }
    }
  }
  dataLoaded_ = true;
}

void UDEPlanetarySystem::loadSpacecraftWithName(const QString& name, const QString& fileName,
                                                int index) {
  if (index < 0 || index >= static_cast<int>(spacecrafts_.size())) return;
  Spacecraft& craft = spacecrafts_[static_cast<std::size_t>(index)];
  const QByteArray bytes = readBundleBinary(fileName);
  craft.name = name;
  // Records are 16 bytes, and a partial one at the end is dropped. With a count of 0 the craft
  // keeps its name but gets neither points nor a label.
  craft.recordCount = static_cast<int>(bytes.size() / 16);
  if (craft.recordCount == 0) return;
  // The label sits at the last record of the track. The bytes are copied out because a byte array
  // promises no alignment for floats; the fourth value is not used here.
  float last[4];
  std::memcpy(last, bytes.constData() + (craft.recordCount - 1) * 16, sizeof last);
  craft.labelPosition = {last[0], last[1], last[2]};
  if (!hasGL()) return;
  auto& f = gl();
  const graphics::SimpleShader& shader = graphics::useProgram("PointsSimple");
  craft.vertexArray = graphics::GLVertexArray::make();
  f.glBindVertexArray(craft.vertexArray.name());
  craft.buffer = graphics::GLBuffer::make();
  f.glBindBuffer(GL_ARRAY_BUFFER, craft.buffer.name());
  f.glBufferData(GL_ARRAY_BUFFER, craft.recordCount * 16, bytes.constData(), GL_DYNAMIC_DRAW);
  // Every fourth record is a vertex: the tracks are finer than the points need.
  graphics::pointAttribute(shader, "Position", 3, 64, 0);
  f.glBindVertexArray(0);
  f.glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// The file is a plain image of Asteroid structs, so a change to that struct's layout breaks the
// reading. Bytes beyond the last whole record are ignored, and an empty file empties the belt.
void UDEPlanetarySystem::loadAsteroids() {
  const QByteArray bytes = readBundleBinary(QStringLiteral("asteroids"));
  asteroids_.assign(static_cast<std::size_t>(bytes.size()) / sizeof(Asteroid), Asteroid{});
  if (!asteroids_.empty()) {
    std::memcpy(asteroids_.data(), bytes.constData(), asteroids_.size() * sizeof(Asteroid));
  }
}

// Computes the closed orbit of one asteroid from its present position and velocity. The index is
// stored even when out of range, meaning no selection, so readers must check it again.
void UDEPlanetarySystem::setSelectedAsteroid(int index) {
  selectedAsteroid_ = index;
  asteroidLine_.clear();
  // The old buffer is dropped before any early return, so an invalid index or an open orbit leaves
  // no stale line behind.
  asteroidLineVBPos_.reset();
  if (index < 0 || index >= static_cast<int>(asteroids_.size())) return;
  const Asteroid& a = asteroids_[static_cast<std::size_t>(index)];
  double x[3] = {a.x, a.y, a.z}, v[3] = {a.vx, a.vy, a.vz};
  const double r = norm3(x[0], x[1], x[2]);
  const double v2 = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
  // The energy equation with the Sun's mass times G equal to 1. With r = 1 and v2 = 1 the axis is
  // 1; with v2 = 2, escape speed, the division gives infinity; with v2 = 3 it is -1. With r = 0 it
  // comes out as 0.
  const double semiMajorAxis = -1 / (v2 - 2 / r);
  // Only a bound orbit closes: an escaping or broken state has no line to draw.
  if (!std::isfinite(semiMajorAxis) || !(semiMajorAxis > 0)) return;
  const double period = 2 * std::numbers::pi * std::pow(semiMajorAxis, 1.5);
  // One period is cut into equal steps, so the vertices go round once and the GL_LINE_LOOP in
  // drawSolarSystemExtras closes the figure.
  const double h = period / kAsteroidLineVertices;
  // Half a step of drift first, so that each velocity change below uses a position midway through
  // its step. Without this offset the scheme loses an order of accuracy and the orbit closes less
  // well.
  for (int k = 0; k < 3; ++k) x[k] += v[k] * h / 2;
  asteroidLine_.reserve(kAsteroidLineVertices);
  for (int i = 0; i < kAsteroidLineVertices; ++i) {
    asteroidLine_.push_back(
        {static_cast<float>(x[0]), static_cast<float>(x[1]), static_cast<float>(x[2])});
    const double g = std::pow(x[0] * x[0] + x[1] * x[1] + x[2] * x[2] + kSoftening, -1.5);
    for (int k = 0; k < 3; ++k) v[k] -= h * g * x[k];
    for (int k = 0; k < 3; ++k) x[k] += h * v[k];
  }
  if (!hasGL()) return;
  auto& f = gl();
  const graphics::SimpleShader& shader = graphics::useProgram("Line");
  // The vertex array is reused while the buffer is new for each selection, so the attribute has to
  // be set again to point at the new buffer.
  if (!asteroidLineVBA_.isMade()) asteroidLineVBA_ = graphics::GLVertexArray::make();
  f.glBindVertexArray(asteroidLineVBA_.name());
  asteroidLineVBPos_ = graphics::GLBuffer::make();
  f.glBindBuffer(GL_ARRAY_BUFFER, asteroidLineVBPos_.name());
  f.glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(asteroidLine_.size() * sizeof(gl::Vector3)),
                 asteroidLine_.data(), GL_STATIC_DRAW);
  graphics::pointAttribute(shader, "Position", 3, sizeof(gl::Vector3), 0);
  f.glBindVertexArray(0);
  f.glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// The closest zoom for the selected object, as a multiple of its radius. For planets and moons the
// drawn radius counts, so inflated bodies keep the view further out.
float UDEPlanetarySystem::getMinUserScale() const {
  const PlanetarySystemObjectDisplay* display = displayOf(selectedPSO_);
  // displayOf returns null for a null object, so past this test selectedPSO_ can be dereferenced.
  if (display == nullptr || !(display->psoRadius() > 0)) return 1.0f;
  if (selectedPSO_->isPlanet() || selectedPSO_->isSatellite()) {
    return 2 * display->drawnRadius(optionUniversePlanetsInflate_);
  }
  if (selectedPSO_->isBinary()) return display->psoRadius();
  if (selectedPSO_->isStar()) return 8 * display->psoRadius();
  return 1.0f;
}

// The scale that frames an object's surroundings: 1.5 times the axis of a binary, or 1.5 times the
// widest planetary orbit of a star. Planets at 0.4, 1 and 30 give 45. Other objects, and those
// without a usable axis, fall back to 8 radii of the current selection.
float UDEPlanetarySystem::getMinAnimationUserScaleForObject(
    const PlanetarySystemObject* object) const {
  const PlanetarySystemObjectDisplay* display = displayOf(object);
  if (object != nullptr && object->isBinary()) {
    // An object outside the current system has no display, so its catalogue value stands in.
    const float a = display != nullptr ? display->psoSemiMajorAxis()
                                       : static_cast<const Binary*>(object)->semiMajorAxis().value;
    if (isUsableLength(a)) return 1.5f * a;
  }
  if (object != nullptr && object->isStar() && object->system() != nullptr) {
    float largest = 0;
    for (const Planet* planet : object->system()->planets()) {
      const PlanetarySystemObjectDisplay* shown = displayOf(planet);
      const float a = shown != nullptr ? shown->psoSemiMajorAxis() : planet->semiMajorAxis().value;
      if (std::isfinite(a) && a > largest) largest = a;
    }
    if (largest > 0) return 1.5f * largest;
  }
  const PlanetarySystemObjectDisplay* selected = displayOf(selectedPSO_);
  return selected != nullptr ? 8 * selected->psoRadius() : 1.0f;
}

gl::Vector3 UDEPlanetarySystem::positionOfPlanetarySystemObject(const PlanetarySystemObject* object,
                                                                float seconds) const {
  if (object == nullptr) return {};
  // Follows the same rule as update, to tell where an object will be some seconds ahead. With a
  // time scale of 88 days and orbit speed -1, 2 seconds mean 17.6 days. The limit that update puts
  // on its step while the belt is shown is not applied here.
  const float t = static_cast<float>(time_ + seconds * typicalTimeScale_ *
                                                 std::pow(10.0, optionUniverseOrbitSpeed_));
  const Vector3 p = object->getPositionAtTime(t, nullptr);
  return {p.x, p.y, p.z};
}

// Picks the object with the least perpendicular distance to the line. The line runs both ways from
// the origin, so objects behind it count as well.
PlanetarySystemObject* UDEPlanetarySystem::findNearestPlanetarySystemObjectToLine(
    gl::Vector3 direction, gl::Vector3 origin) const {
  if (system_ == nullptr) return nullptr;
  PlanetarySystemObject* nearest = nullptr;
  double best = 1e9;
  for (const auto& display : displays_) {
    PlanetarySystemObject& object = display->object();
    // A moon can be picked while moons are shown and its orbit is not tiny in the view: with an
    // axis of 0.0026 the limit is a user scale of 0.104.
    if (object.isSatellite() &&
        !(optionUniverseMoons_ && 40 * display->psoSemiMajorAxis() >= userScale_)) {
      continue;
    }
    const Vector3 p = object.getPositionAtTime(time_, nullptr);
    const double d[3] = {static_cast<double>(p.x) - origin.x, static_cast<double>(p.y) - origin.y,
                         static_cast<double>(p.z) - origin.z};
    // Leaves out objects three or more user scales from the origin. The negated test drops NaN
    // positions too.
    if (!(norm3(d[0], d[1], d[2]) < 3.0 * userScale_)) continue;
    // The length of the cross product is the distance to the line for a unit direction. Another
    // length scales the distances alike, which keeps their order but shifts them against the
    // starting limit of 1e9.
    const double cross[3] = {d[1] * direction.z - d[2] * direction.y,
                             d[2] * direction.x - d[0] * direction.z,
                             d[0] * direction.y - d[1] * direction.x};
    const double distance = norm3(cross[0], cross[1], cross[2]);
    if (distance < best) {
      best = distance;
      nearest = &object;
    }
  }
  return nearest;
}

// Objects are matched by address, so an equal object from another copy of the catalogue is not
// found.
const PlanetarySystemObjectDisplay* UDEPlanetarySystem::displayOf(
    const PlanetarySystemObject* object) const {
  if (object == nullptr) return nullptr;
  for (const auto& display : displays_) {
    if (&display->object() == object) return display.get();
  }
  return nullptr;
}

DisplayCamera UDEPlanetarySystem::displayCamera() const {
  DisplayCamera camera;
  camera.userScale = userScale_;
  camera.projection = projectionMatrix_;
  const gl::Vector3 c = userCenterPlanetarySystem_;
  camera.centre[0] = c.x, camera.centre[1] = c.y, camera.centre[2] = c.z;
  // The camera carries the centre separately, so the view must not contain it. When no such view
  // was supplied, translating by the centre cancels the shift by minus the centre in the
  // model-view matrix.
  camera.view = hasViewWithoutCentre_ ? viewWithoutCentre_
                                      : gl::Matrix4Translate(modelViewMatrix_, c.x, c.y, c.z);
  camera.userTime = userTime_;
  camera.labels = optionUniverseLabels_;
  camera.inflation = optionUniversePlanetsInflate_;
  return camera;
}

// True for anything that is not a satellite, so callers can ask it of any object.
bool UDEPlanetarySystem::isMoonShown(const PlanetarySystemObject& object) const {
  return !object.isSatellite() || optionUniverseMoons_;
}

float UDEPlanetarySystem::eyeDistance(gl::Vector3 p) const {
  return gl::Vector3Length(displayCamera().eye(p));
}

// Decides whether an object's trail is worth keeping. The selection and its root qualify at any
// distance.
bool UDEPlanetarySystem::trailFactor(const PlanetarySystemObjectDisplay& display) const {
  const PlanetarySystemObject& object = display.object();
  if (&object == selectedPSO_ || (selectedPSO_ != nullptr && &object == selectedPSO_->root())) {
    return true;
  }
  const Vector3 p = object.getPositionAtTime(time_, nullptr);
  const float u = userScale_;
  // The bound of 3 on the natural logarithm lets through eye distances from about 0.006 to 2.5
  // user scales. A distance of 0 gives an infinite logarithm and is refused.
  if (std::fabs(std::log(8 * eyeDistance({p.x, p.y, p.z}) / u)) > 3) return false;
  // A moon's orbit must fall in the same band, or its trail would shrink to a dot or overrun the
  // view.
  if (object.isSatellite() && std::fabs(std::log(8 * display.psoSemiMajorAxis() / u)) > 3) {
    return false;
  }
  return true;
}

void UDEPlanetarySystem::update(float seconds) {
  if (!dataLoaded_) return;
  double days = typicalTimeScale_ * seconds * std::pow(10.0, optionUniverseOrbitSpeed_);
  const bool asteroidsShown = isSolarSystem_ && !asteroids_.empty() && optionUniverseAsteroids_;
  if (isSolarSystem_ && !asteroids_.empty()) {
    // A belt step is at most a tenth of a year: 88 days become 36.525. The shortened step goes
    // into time_ as well, so planets and belt stay at the same moment.
    if (asteroidsShown && days / 365.25 > 0.1) days = 36.525;
    // The file holds the belt as it stands at time 0, so on the first update after it is switched
    // on the clock goes back to 0 along with the records.
    if (optionUniverseAsteroids_ && !optionUniverseAsteroidsOld_) {
      time_ = 0;
      loadAsteroids();
    }
  }
  optionUniverseAsteroidsOld_ = optionUniverseAsteroids_;
  // time_ moves on before the belt is stepped, which is why integrateAsteroids subtracts days to
  // get the start of the step.
  time_ = static_cast<float>(time_ + days);

  const Planet* jupiter = nullptr;
  for (const auto& display : displays_) {
    PlanetarySystemObject& object = display->object();
    // isPlanet has to be tested before the cast to Planet.
    if (isSolarSystem_ && object.isPlanet() &&
        static_cast<const Planet&>(object).identifierEnglish() == "Jupiter") {
      jupiter = static_cast<const Planet*>(&object);
    }
    if (!isMoonShown(object)) continue;
    // Objects that fail trailFactor are still moved, but with a trail of length 0.
    const float length = trailFactor(*display) ? optionUniverseTrailLength_ : 0;
    display->updateToTime(time_, length, optionUniverseTrailMilkyWay_,
                          optionUniverseTrailCenterParent_);
  }
  // The belt restarts from the file whenever it is shown again, so a hidden belt is not moved.
  if (asteroidsShown) {
    integrateAsteroids(days, jupiter);
    uploadAsteroids();
  }
}

// Advances the belt by one step of half drift, full velocity change, half drift. The Sun sits at
// the origin and Jupiter is held still during the step; a null Jupiter leaves the Sun's pull
// alone.
void UDEPlanetarySystem::integrateAsteroids(double days, const Planet* jupiter) {
  // In units where the Sun's mass times G is 1 and lengths are in AU, a year lasts 2 pi. A step of
  // 36.525 days becomes about 0.628.
  const double h = days / 365.25 * 2 * std::numbers::pi;
  double j[3] = {0, 0, 0};
  double jTerm[3] = {0, 0, 0};
  const bool withJupiter = jupiter != nullptr;
  if (withJupiter) {
    const Vector3 p = jupiter->getPositionAtTime(static_cast<float>(time_ - days), nullptr);
    j[0] = p.x, j[1] = p.y, j[2] = p.z;
    // Jupiter also pulls the Sun. As the coordinates move with the Sun, that acceleration, j over
    // its length cubed, has to be taken from each asteroid as well.
    const double r3 = std::pow(norm3(j[0], j[1], j[2]), 3);
    for (int k = 0; k < 3; ++k) jTerm[k] = j[k] / r3;
  }
  for (Asteroid& a : asteroids_) {
    double x[3] = {a.x, a.y, a.z}, v[3] = {a.vx, a.vy, a.vz};
    for (int k = 0; k < 3; ++k) x[k] += 0.5 * h * v[k];
    // The softening keeps this factor finite: at the very centre it is 1,000,000, while at 1 AU it
    // changes the pull by only about 0.015 percent.
    const double g = std::pow(x[0] * x[0] + x[1] * x[1] + x[2] * x[2] + kSoftening, -1.5);
    double gj = 0;
    double dj[3] = {x[0] - j[0], x[1] - j[1], x[2] - j[2]};
    if (withJupiter)
      gj = std::pow(dj[0] * dj[0] + dj[1] * dj[1] + dj[2] * dj[2] + kSoftening, -1.5);
    for (int k = 0; k < 3; ++k) {
      v[k] += -h * x[k] * g;
      if (withJupiter) v[k] -= kJupiterMass * h * (dj[k] * gj + jTerm[k]);
    }
    for (int k = 0; k < 3; ++k) x[k] += 0.5 * h * v[k];
    // The step is computed in double and stored as float. The values follow the field order of
    // Asteroid, position before velocity.
    a = {static_cast<float>(x[0]), static_cast<float>(x[1]), static_cast<float>(x[2]),
         static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
  }
}

void UDEPlanetarySystem::uploadAsteroids() {
  // The belt can move without GL, in which case there is no buffer to refresh.
  if (!hasGL() || !asteroidVBPos_.isMade()) return;
  auto& f = gl();
  f.glBindBuffer(GL_ARRAY_BUFFER, asteroidVBPos_.name());
  // Rewrites the store that setSystem allocated, so the belt must not hold more records than it
  // did then.
  f.glBufferSubData(GL_ARRAY_BUFFER, 0,
                    static_cast<GLsizeiptr>(asteroids_.size() * sizeof(Asteroid)),
                    asteroids_.data());
  f.glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void UDEPlanetarySystem::draw() {
  if (!dataLoaded_ || !hasGL()) return;
  const DisplayCamera camera = displayCamera();
  for (const auto& display : displays_) {
    const PlanetarySystemObject& object = display->object();
    if (!isMoonShown(object)) continue;
    // The selection and its root are exempt from the distance test below, so the object in focus
    // cannot vanish while zooming.
    const bool focused =
        &object == selectedPSO_ || (selectedPSO_ != nullptr && &object == selectedPSO_->root());
    if ((object.isPlanet() || object.isSatellite()) && !focused) {
      const float d = gl::Vector3Length(camera.eye(display->position()));
      // Planets and moons are drawn between about 0.01 and 1.5 user scales from the eye, a
      // narrower band than the one for trails. Stars and binaries skip this test.
      if (std::fabs(std::log(8 * d / camera.userScale)) > 2.5) continue;
    }
    display->draw(camera);
  }
  if (isSolarSystem_ && (optionUniverseSpacecrafts_ || optionUniverseAsteroids_)) {
    drawSolarSystemExtras();
  }
  if (optionUniverseTrails_) drawTrails();
}

// Draws the tracks, the belt, the selected orbit and the labels over the bodies, with the depth
// test off. It leaves depth testing on and blending off.
void UDEPlanetarySystem::drawSolarSystemExtras() {
  auto& f = gl();
  auto& textures = graphics::HalvornSharegroup::defaultSharegroup();
  const DisplayCamera camera = displayCamera();
  const gl::Matrix4 modelView = camera.modelView();
  const float u = userScale_;
  f.glEnable(GL_BLEND);
  f.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  f.glDisable(GL_DEPTH_TEST);
  const graphics::SimpleShader& points = graphics::useProgram("PointsSimple");
  graphics::setMatrixUniform(points, "modelViewMatrix", modelView);
  graphics::setMatrixUniform(points, "projectionMatrix", camera.projection);
  f.glUniform1i(points.getUniform("Sampler"), 0);
  f.glUniform1f(points.getUniform("UserScale"), u);
  // Points shrink as the view widens: up to a scale of 16 the size is 4, at 64 it is 2, and retina
  // screens double it.
  f.glUniform1f(points.getUniform("PointSize"),
                std::min(16 / std::sqrt(u), 4.0f) * (isRetina_ ? 2.0f : 1.0f));
  f.glUniform4f(points.getUniform("Color"), 0.7f, 0, 1, 1);
  if (optionUniverseSpacecrafts_) {
    textures.bindTexture(QStringLiteral("blob.png"));
    for (const Spacecraft& craft : spacecrafts_) {
      // A craft whose file was empty, or that was loaded without a context, has no vertex array.
      if (!craft.vertexArray.isMade()) continue;
      f.glBindVertexArray(craft.vertexArray.name());
      // The vertex stride covers four records, so the count is divided to match: 10 records make 2
      // vertices, taken from records 0 and 4.
      f.glDrawArrays(GL_POINTS, 0, craft.recordCount / 4);
    }
  }
  if (optionUniverseAsteroids_ && asteroidVBA_.isMade()) {
    textures.bindTexture(QStringLiteral("blobsharp.png"));
    f.glUniform4f(points.getUniform("Color"), 0.3f, 0.8f, 0.6f, 0.8f);
    f.glBindVertexArray(asteroidVBA_.name());
    f.glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(asteroids_.size()));
  }
  f.glBindVertexArray(0);
  // setSelectedAsteroid keeps any index it is given, so the range is checked here before the
  // record is read.
  const bool asteroidSelected = optionUniverseAsteroids_ && selectedAsteroid_ >= 0 &&
                                selectedAsteroid_ < static_cast<int>(asteroids_.size());
  // The orbit was computed at selection and stays fixed while the belt moves on under Jupiter's
  // pull.
  if (asteroidSelected && !asteroidLine_.empty() && asteroidLineVBA_.isMade()) {
    const graphics::SimpleShader& line = graphics::useProgram("Line");
    graphics::setMatrixUniform(line, "modelViewMatrix", modelView);
    graphics::setMatrixUniform(line, "projectionMatrix", camera.projection);
    f.glUniform1f(line.getUniform("UserScale"), u);
    f.glUniform4f(line.getUniform("Color"), 0.3f, 0.8f, 0.6f, 1);
    f.glBindVertexArray(asteroidLineVBA_.name());
    f.glDrawArrays(GL_LINE_LOOP, 0, static_cast<GLsizei>(asteroidLine_.size()));
    f.glBindVertexArray(0);
  }
  if (optionUniverseLabels_ && optionUniverseSpacecrafts_) {
    for (const Spacecraft& craft : spacecrafts_) {
      if (craft.recordCount == 0) continue;
      graphics::SLabel::drawWithModelViewMatrix(modelView, camera.projection, u, craft.name,
                                                craft.labelPosition);
    }
  }
  if (asteroidSelected) {
    // The label follows the asteroid's current record, not the stored orbit.
    const Asteroid& a = asteroids_[static_cast<std::size_t>(selectedAsteroid_)];
    if (std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.z)) {
      graphics::SLabel::drawWithModelViewMatrix(modelView, camera.projection, u,
                                                selectedAsteroidName_, {a.x, a.y, a.z});
    }
  }
  f.glBindTexture(GL_TEXTURE_2D, 0);
  f.glEnable(GL_DEPTH_TEST);
  f.glDisable(GL_BLEND);
}

void UDEPlanetarySystem::drawTrails() {
  auto& f = gl();
  const DisplayCamera camera = displayCamera();
  // Trails are tested against depth but do not write it, so their blended points do not hide one
  // another.
  f.glDepthMask(GL_FALSE);
  f.glEnable(GL_BLEND);
  f.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  const graphics::SimpleShader& points = graphics::useProgram("Points");
  graphics::setMatrixUniform(points, "modelViewMatrix", camera.modelView());
  graphics::setMatrixUniform(points, "projectionMatrix", camera.projection);
  f.glUniform1i(points.getUniform("Sampler"), 0);
  f.glUniform1f(points.getUniform("UserScale"), userScale_);
  f.glUniform1f(points.getUniform("pointSizePreMultiply"), isRetina_ ? 12.0f : 6.0f);
  graphics::HalvornSharegroup::defaultSharegroup().bindTexture(QStringLiteral("blob.png"));
  for (const auto& display : displays_) {
    // The same two tests as in update, which gives the trails refused here a length of 0.
    if (!isMoonShown(display->object()) || !trailFactor(*display)) continue;
    display->drawTrailsBuffer();
  }
  f.glBindVertexArray(0);
  f.glBindTexture(GL_TEXTURE_2D, 0);
  f.glDisable(GL_BLEND);
  // The mask also governs clearing, so leaving it off would keep a later glClear from resetting
  // the depth buffer.
  f.glDepthMask(GL_TRUE);
}

}  // namespace halvorn::universe
