/*
 * Places the systems of the selected catalogue planets in the galaxy, loads them into GL buffers
 * and draws them as a galaxy map or as points on the Earth's sky. setupBuffers does the placing:
 * it fills _systemPosLink and the vertex records in the same order, so one index serves the label,
 * the target marker and the picked system. The draw calls build whatever is absent, and a system
 * count of zero is their signal to run setupBuffers. Picking and labels read the CPU-side lists,
 * while GL reads the buffers. A touch stores an index, which the callout methods later resolve to
 * a system or planet.
 */
#include "universe/UDEHalvorns.h"

#include <QLabel>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <unordered_set>

#include "catalogue/CatalogueBody.h"
#include "catalogue/GalacticPosition.h"
#include "catalogue/JulianDate.h"
#include "catalogue/Planet.h"
#include "catalogue/PlanetManager.h"
#include "catalogue/System.h"
#include "graphics/GLFunctions.h"
#include "graphics/GraphicsLog.h"
#include "graphics/HalvornSharegroup.h"
#include "graphics/SLabel.h"
#include "graphics/SimpleShaderManager.h"
#include "platform/QtStringTable.h"
#include "universe/PointSprites.h"
#include "universe/SkyFrames.h"
#include "universe/VRPopoverView.h"

namespace halvorn::universe {

// Written by setupBuffers on each build that gets past its checks, and shared by all instances of
// the layer.
gl::Vector3 sunposition;

namespace {

constexpr int kMilkyWay = static_cast<int>(graphics::UserMode::MilkyWay);
constexpr int kVirtualReality = static_cast<int>(graphics::UserMode::VirtualReality);
constexpr float kKilometresPerAu = 149597870;
// Right ascension is given in hours, and 12 hours are half a turn: 6 h becomes pi / 2.
constexpr float kHoursToRadians = gl::kPi / 12;
constexpr float kDegreesToRadians = gl::kPi / 180;
// Systems from this index on get a name only if they are the current one or the Solar System.
constexpr int kLabelledRecords = 10;

struct NearbyObject {
  const char* name;
  float rightAscensionHours;
  float declinationDegrees;
  float distanceKpc;
};

constexpr NearbyObject kNearby[UDEHalvorns::kNearbyCount] = {
    {"Proxima Centauri", 14.5f, -62.6f, 0.0013009f},
    {"Alpha Centauri", 14.65f, -60.9f, 0.001339f},
    {"Barnard's Star", 18.0f, 4.6f, 0.001834f},
    {"Wolf 359", 11.0f, 7.0f, 0.00239f},
    {"Sirius", 6.75f, -16.6f, 0.00264f},
    {"Pleiades", 3.75f, 24.1f, 0.13f},
    {"Cassiopeia A", 23.5f, 58.8f, 3.4f},
    {"Betelgeuse", 5.95f, 7.45f, 0.197f},
    {"Vega", 18.4f, 38.8f, 0.00768f},
    {"Rigel", 5.2f, -8.2f, 0.26f},
};

struct AtlasCell {
  const char* name;
  float u, v;
};

// The texture coordinates step by 0.25, four cells to a row: Mars at (0, 0.25) opens the second
// row, and Neptune at (0, 0.5) the third.
constexpr AtlasCell kPlanetSymbols[] = {
    {"Mercury", 0.25f, 0},    {"Venus", 0.5f, 0},        {"Earth", 0.75f, 0},
    {"Mars", 0, 0.25f},       {"Jupiter", 0.25f, 0.25f}, {"Saturn", 0.5f, 0.25f},
    {"Uranus", 0.75f, 0.25f}, {"Neptune", 0, 0.5f},      {"Pluto", 0.25f, 0.5f},
};

// The match is exact and on the English name, so it does not depend on the display language. The
// result points into the static table and stays valid.
const AtlasCell* atlasCellOf(const std::string& englishName) {
  for (const AtlasCell& cell : kPlanetSymbols) {
    if (englishName == cell.name) return &cell;
  }
  return nullptr;
}

// One record is two consecutive 12-byte vertices. Read with a stride of 12 it gives both ends of a
// line; read with a stride of 24 from offset 12 it gives just the system's point. setupBuffers and
// drawPointSprites rely on this layout.
struct LineRecord {
  float sun[3];
  float system[3];
};
// The phase lies at byte 12, as the attribute list in setupBuffers states; a change to the field
// order must be made there too.
struct FavouriteRecord {
  float x, y, z, phase;
};
// The atlas cell comes first, so the position starts at byte 8.
struct SkyPlanetRecord {
  float u, v, x, y, z;
};

gl::Vector3 toGl(const Vector3& v) { return {v.x, v.y, v.z}; }

// The ecliptic of the orbits turned into the equatorial frame.
gl::Vector3 eclipticToEquatorial(gl::Vector3 v) {
  // Cosine and sine of about 23.45 degrees, the tilt between the two frames. The turn is about the
  // x axis: (0, 1, 0) becomes (0, 0.917, 0.398) and x is unchanged.
  constexpr float c = 0.917391777f;
  constexpr float s = 0.39798528f;
  return {v.x, v.y * c - v.z * s, v.y * s + v.z * c};
}

// Full opacity at distance k, falling to zero at k / e and k * e, and negative beyond. With k = 1
// and opacity 1, a distance of 2 gives 1 - 0.693 * 0.693 = 0.52. A distance of zero gives minus
// infinity, which the callers' threshold rejects.
float labelFade(float opacity, float distance, float k) {
  const float l = std::log(distance / k);
  return std::min(1.0f, opacity * (1 - l * l));
}

}  // namespace

UDEHalvorns::UDEHalvorns(PlanetManager* store, graphics::DeviceTraits traits)
    : UDEHalvorns(store, graphics::SimpleShaderManager::shared(),
                  graphics::HalvornSharegroup::defaultSharegroup(), traits) {}

UDEHalvorns::UDEHalvorns(PlanetManager* store, graphics::SimpleShaderManager& shaders,
                         graphics::HalvornSharegroup& textures, graphics::DeviceTraits traits)
    : UniverseDrawableElement(traits), store_(store), shaders_(shaders), textures_(textures) {
  // The default choice must be set before the build, which ends by looking it up. Without a
  // current GL context or a ready store the build does nothing, and the first draw tries again.
  if (store_ != nullptr) systemSelected_ = store_->solarSystem();
  setupBuffers();
}

UDEHalvorns::~UDEHalvorns() = default;

gl::Vector3 UDEHalvorns::getPlanetPositionWithRa(float rightAscension, float declination,
                                                 float distanceKpc) {
  return toGl(galacticPositionKpc(rightAscension, declination, distanceKpc));
}

// The counts are left alone, so a caller that does not refill at once has to reset them itself.
// The nearby stars go as well; drawMilkyWay remakes them when it finds their buffer gone.
void UDEHalvorns::releaseBuffers() {
  lines_.release();
  favourites_.release();
  skySystems_.release();
  skyPlanets_.release();
  nearby_.release();
}

void UDEHalvorns::didReceiveMemoryWarning() {
  // Everything is made again from the selection at the next draw; the current system stays.
  releaseBuffers();
  // A zero here makes the next draw call setupBuffers. _systemPosLink is kept, so labels and the
  // current position can still be read in between.
  _vertexBufferN = 0;
  _vertexBufferFavouritesN = 0;
  _vertexBufferNSolarSystem = 0;
}

void UDEHalvorns::setupBuffers() {
  // GL objects need a context; the catalogue must have been handed over.
  PlanetManager* store = store_;
  // The checks come before the release, so a call at a bad moment leaves the existing buffers and
  // lists as they were.
  if (QOpenGLContext::currentContext() == nullptr || store == nullptr || !store->isReady()) return;
  releaseBuffers();
  System* solarSystem = store->solarSystem();

  // Several selected planets may share a system, so each system is taken once, at its first
  // appearance. The order matters: labelsToDraw favours the first records.
  std::vector<System*> systems;
  std::unordered_set<const System*> seen;
  for (CatalogueBody* body : store->planetSelected()) {
    System* system = body != nullptr ? body->system() : nullptr;
    if (system != nullptr && seen.insert(system).second) systems.push_back(system);
  }
  // The Solar System once, only when the selection has none of its planets.
  if (solarSystem != nullptr && seen.insert(solarSystem).second) systems.push_back(solarSystem);

  std::vector<LineRecord> lines;
  std::vector<FavouriteRecord> favourites;
  lines.reserve(systems.size());
  _systemPosLink.clear();
  _systemPosLink.reserve(systems.size());
  // Falls back to the first record if the Solar System is not placed, which keeps the index valid
  // for any non-empty list.
  _closestSystem = 0;
  // The fixed seed gives the same sequence on every build, so the phases do not jump on a rebuild
  // as long as the favourites keep their order.
  std::minstd_rand random(20120105);
  for (System* system : systems) {
    // Unplaced systems enter neither list, so indices count placed systems and not entries of
    // `systems`.
    if (!system->hasPositionInGalaxy()) continue;
    const gl::Vector3 p = toGl(system->getPositionInMilkyWay());
    // Taken before the push, when the size equals the index this system is about to get.
    if (system == solarSystem) _closestSystem = static_cast<int>(_systemPosLink.size());
    _systemPosLink.push_back({p.x, p.y, p.z, system});
    lines.push_back({{kSunInMilkyWay.x, kSunInMilkyWay.y, kSunInMilkyWay.z}, {p.x, p.y, p.z}});
    const auto& planets = system->planets();
    if (std::any_of(planets.begin(), planets.end(),
                    [](const Planet* q) { return q != nullptr && q->isFavorite(); })) {
      // Maps 31 random bits to a phase between 0 and 2 pi, so the markers do not pulse in step:
      // 1073741824 gives pi.
      const auto r = static_cast<float>(random() & 0x7fffffff);
      favourites.push_back({p.x, p.y, p.z, 2 * gl::kPi * r / 2147483648.0f});
    }
  }
  _vertexBufferN = static_cast<int>(_systemPosLink.size());
  _vertexBufferFavouritesN = static_cast<int>(favourites.size());

  // The Solar System's planets on the sky, from the Earth now.
  const float t = static_cast<float>(getJulianDate(store->environment().clock) - 2451545.0);
  const Planet* earth = store->earth();
  // With no Earth in the store the offset is zero, and the planets are then seen from the origin
  // of their orbits.
  const gl::Vector3 e =
      earth != nullptr ? toGl(earth->getPositionAtTime(t, 0, nullptr)) : gl::Vector3{};
  sunposition = gl::Vector3MultiplyScalar(e, -1);
  std::array<SkyPlanetRecord, kSkyPlanetSlots> skyPlanets{};
  _vertexBufferNSolarSystem = 0;
  if (solarSystem != nullptr) {
    for (Planet* q : solarSystem->planets()) {
      if (_vertexBufferNSolarSystem == kSkyPlanetSlots) break;  // the slots are full
      if (q == nullptr || q == earth) continue;
      // A planet without a symbol has nothing to show on the sky.
      const AtlasCell* cell = atlasCellOf(q->identifierEnglish());
      if (cell == nullptr) continue;
      // From the Earth to the planet in AU; its length becomes the distance shown in the callout.
      const gl::Vector3 v = gl::Vector3Subtract(toGl(q->getPositionAtTime(t, 0, nullptr)), e);
      const float d = gl::Vector3Length(v);
      // Guards the division below; written this way round it also turns away a NaN.
      if (!(d > 0)) continue;
      // The unit direction goes from ecliptic to equatorial to galactic to the view's frame. The
      // rotations do not commute, so the order is fixed.
      gl::Vector3 u = eclipticToEquatorial(gl::Vector3MultiplyScalar(v, 1 / d));
      u = gl::QuaternionRotateVector3(UDEQuaternionEquatorialToGalactic, u);
      u = gl::QuaternionRotateVector3(UDEQuaternionGalacticToOpengl, u);
      // Adding the Sun's position puts the planet in the same coordinates as the systems, so one
      // model-view matrix serves both.
      const gl::Vector3 s = gl::Vector3Add(u, kSunInMilkyWay);
      const auto slot = static_cast<std::size_t>(_vertexBufferNSolarSystem++);
      // The same slot is written in the pick list and the vertex data, so a picked index names the
      // planet drawn there.
      _planetPosLink[slot] = {s.x, s.y, s.z, d * kKilometresPerAu, q};
      skyPlanets[slot] = {cell->u, cell->v, s.x, s.y, s.z};
    }
  }

  // The stride of 12 splits each record into two vertices, hence the 2 * _vertexBufferN in the
  // line draw.
  lines_.fill(shaders_.shaderWithName(QStringLiteral("Line")), lines.data(),
              lines.size() * sizeof(LineRecord), 12, {{"Position", 3, 0}});
  favourites_.fill(shaders_.shaderWithName(QStringLiteral("PointsPulsating")), favourites.data(),
                   favourites.size() * sizeof(FavouriteRecord), sizeof(FavouriteRecord),
                   {{"Position", 3, 0}, {"Phase", 1, 12}});
  // The same data again, now one vertex per record: the Sun's end is skipped by the offset of 12.
  skySystems_.fill(shaders_.shaderWithName(QStringLiteral("ConstellationPointsVR")), lines.data(),
                   lines.size() * sizeof(LineRecord), sizeof(LineRecord), {{"Position", 3, 12}});
  // Just the slots in use are uploaded; the zeroed rest of the array stays out of the buffer.
  skyPlanets_.fill(
      shaders_.shaderWithName(QStringLiteral("ConstellationPointsPlanetsVR")), skyPlanets.data(),
      static_cast<std::size_t>(_vertexBufferNSolarSystem) * sizeof(SkyPlanetRecord),
      sizeof(SkyPlanetRecord), {{"textureAtlasCoordinates", 2, 0}, {"Position", 3, 8}});
  // A rebuild keeps the current system where it is still placed.
  if (systemSelected_ != nullptr) setSystem(systemSelected_);
}

// Fills the CPU copies that labelsToDraw reads as well as the buffer. No attributes are passed to
// the fill, since drawPointSprites sets up the position pointer itself.
void UDEHalvorns::setupBuffersForNearbyStars() {
  for (int i = 0; i < kNearbyCount; ++i) {
    const NearbyObject& object = kNearby[i];
    const auto slot = static_cast<std::size_t>(i);
    dataNearbyStrings[slot] = localized("universe", object.name);
    const gl::Vector3 p =
        getPlanetPositionWithRa(object.rightAscensionHours * kHoursToRadians,
                                object.declinationDegrees * kDegreesToRadians, object.distanceKpc);
    dataNearby[3 * slot] = p.x;
    dataNearby[3 * slot + 1] = p.y;
    dataNearby[3 * slot + 2] = p.z;
  }
  nearby_.fill(shaders_.shaderWithName(QStringLiteral("Points")), dataNearby.data(),
               sizeof(dataNearby), 12, {}, false);
}

gl::Vector3 UDEHalvorns::nearbyPosition(int index) const {
  const auto i = static_cast<std::size_t>(3 * index);
  return {dataNearby[i], dataNearby[i + 1], dataNearby[i + 2]};
}

// Once systems are placed, one that is not among them leaves the current choice and its index
// unchanged. The index is what the target marker and the label fade follow.
void UDEHalvorns::setSystem(System* system) {
  for (std::size_t i = 0; i < _systemPosLink.size(); ++i) {
    if (_systemPosLink[i].system == system) {
      _closestSystem = static_cast<int>(i);
      systemSelected_ = system;
      return;
    }
  }
  // Before anything is placed the choice is kept for the build.
  if (_systemPosLink.empty()) systemSelected_ = system;
}

// The origin if nothing is placed yet.
gl::Vector3 UDEHalvorns::getSelectedPlanetCoordinates() const {
  if (_systemPosLink.empty()) return {};
  const SystemPosLink& link = _systemPosLink[static_cast<std::size_t>(_closestSystem)];
  return {link.x, link.y, link.z};
}

// Beyond scale 100 the layer fades out, reaching zero at 400 from full opacity: scale 250 gives 1
// - 150 / 300 = 0.5. Below 0.01 it fades the other way, with 0.0055 giving 0.5 and 0.001 giving
// zero.
float UDEHalvorns::milkyWayOpacity() const {
  float o = opacity_;
  if (userScale_ > 100) o -= (userScale_ - 100) / 300;
  if (userScale_ < 0.01f) o -= (0.01f - userScale_) / 0.009f;
  return std::max(0.0f, o);
}

// The fade is centred on a third of the user scale, measured from the current system. At scale 3
// and full opacity, names show between roughly 0.37 and 2.7 kpc.
std::vector<SystemLabel> UDEHalvorns::labelsToDraw() const {
  std::vector<SystemLabel> labels;
  const float o = milkyWayOpacity();
  const gl::Vector3 c = getSelectedPlanetCoordinates();
  const float k = userScale_ / 3;
  std::set<std::string> drawn;
  for (std::size_t i = 0; i < _systemPosLink.size(); ++i) {
    const SystemPosLink& link = _systemPosLink[i];
    const bool current = static_cast<int>(i) == _closestSystem;
    if (static_cast<int>(i) >= kLabelledRecords && !current && !link.system->isSolarSystem())
      continue;
    const gl::Vector3 p{link.x, link.y, link.z};
    // The current system is at distance zero from itself, where labelFade would reject it, so it
    // takes the layer's opacity directly.
    const float a =
        current ? std::min(1.0f, o) : labelFade(o, gl::Vector3Length(gl::Vector3Subtract(p, c)), k);
    if (!(a >= 0.01f)) continue;
    // Comes after the opacity test, so a system too faint to show does not use up its identifier
    // for a later one.
    if (!drawn.insert(link.system->identifier()).second) continue;
    labels.push_back({QString::fromStdString(link.system->identifier()), p, a});
  }
  // Until this buffer has been made, the names are empty and the positions zero.
  if (!nearby_.isMade()) return labels;
  for (int i = 0; i < kNearbyCount; ++i) {
    const gl::Vector3 p = nearbyPosition(i);
    const float a = labelFade(o, gl::Vector3Length(gl::Vector3Subtract(p, c)), k);
    if (!(a >= 0.01f)) continue;
    labels.push_back({dataNearbyStrings[static_cast<std::size_t>(i)], p, a});
  }
  return labels;
}

// Every mode other than the sky one takes the galaxy path.
void UDEHalvorns::draw() {
  if (userMode_ == kVirtualReality) {
    drawSky();
  } else {
    drawMilkyWay();
  }
}

void UDEHalvorns::drawMilkyWay() {
  const float o = milkyWayOpacity();
  // Faded out: nothing of it would show, so nothing is bound or drawn.
  if (o <= 0) return;
  // If the build places nothing, the count stays zero and the next frame tries again.
  if (_vertexBufferN == 0) {
    setupBuffers();
    if (_vertexBufferN == 0) return;
    graphics::graphicsLog(QStringLiteral("Finished init buffers correctly."));
  }
  // Must follow setupBuffers, which releases this buffer along with the others.
  if (!nearby_.isMade()) setupBuffersForNearbyStars();
  auto& f = graphics::gl();

  if (optionUniverseShowLines_) {
    const graphics::SimpleShader& shader = shaders_.shaderWithName(QStringLiteral("Line"));
    f.glUseProgram(shader.program());
    f.glEnable(GL_BLEND);
    // Additive blending: crossing lines brighten each other instead of covering.
    f.glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    setMatrixUniform(shader, "modelViewMatrix", modelViewMatrix_);
    setMatrixUniform(shader, "projectionMatrix", projectionMatrix_);
    f.glUniform1f(shader.getUniform("UserScale"), userScale_);
    f.glUniform4f(shader.getUniform("Color"), 1, 0.1f, 0.05f, 0.7f * o);
    lines_.bind();
    f.glDrawArrays(GL_LINES, 0, 2 * _vertexBufferN);
    LayerBuffer::unbind();
  }

  drawPointSprites(o);

  {
    const graphics::SimpleShader& shader =
        shaders_.shaderWithName(QStringLiteral("PointsPulsating"));
    f.glUseProgram(shader.program());
    f.glEnable(GL_BLEND);
    f.glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    setMatrixUniform(shader, "modelViewMatrix", modelViewMatrix_);
    setMatrixUniform(shader, "projectionMatrix", projectionMatrix_);
    f.glUniform4f(shader.getUniform("Color"), 1, 0.9f, 0, 1);
    f.glUniform1f(shader.getUniform("pointSizePreMultiply"), isRetina_ ? 26.0f : 13.0f);
    f.glUniform1i(shader.getUniform("Sampler"), 0);
    f.glUniform1f(shader.getUniform("UserScale"), userScale_);
    f.glUniform1f(shader.getUniform("Time"), 3 * time_);
    textures_.bindTexture(QStringLiteral("target.png"));
    favourites_.bind();
    f.glDrawArrays(GL_POINTS, 0, _vertexBufferFavouritesN);
    LayerBuffer::unbind();
    f.glBindTexture(GL_TEXTURE_2D, 0);
  }
  f.glDisable(GL_BLEND);

  if (optionUniverseLabels_) {
    for (const SystemLabel& label : labelsToDraw()) {
      graphics::SLabel::drawWithModelViewMatrix(modelViewMatrix_, projectionMatrix_, userScale_,
                                                label.text, label.position, label.opacity);
    }
  }
}

// Draws the target and the nearby objects with one shader, setting the attributes by hand because
// the two draws read different buffers and strides.
void UDEHalvorns::drawPointSprites(float o) {
  auto& f = graphics::gl();
  const graphics::SimpleShader& shader = shaders_.shaderWithName(QStringLiteral("Points"));
  f.glUseProgram(shader.program());
  f.glEnable(GL_BLEND);
  f.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  setMatrixUniform(shader, "modelViewMatrix", modelViewMatrix_);
  setMatrixUniform(shader, "projectionMatrix", projectionMatrix_);
  f.glUniform1i(shader.getUniform("Sampler"), 0);
  f.glUniform1f(shader.getUniform("UserScale"), userScale_);
  f.glUniform1f(shader.getUniform("pointSizePreMultiply"), isRetina_ ? 2.0f : 1.0f);
  const int position = shader.getAttribute("Position");
  const int size = shader.getAttribute("PointSize");
  const int colour = shader.getAttribute("Color");
  if (position < 0 || size < 0 || colour < 0) return;
  const auto p = static_cast<GLuint>(position);
  // Size and colour are the same for every point of a draw.
  f.glDisableVertexAttribArray(static_cast<GLuint>(size));
  f.glDisableVertexAttribArray(static_cast<GLuint>(colour));
  f.glEnableVertexAttribArray(p);

  textures_.bindTexture(QStringLiteral("target.png"));
  // Reuses the line records, which are filled whether or not lines are shown. The bind must come
  // before glVertexAttribPointer, which records the buffer bound at that moment.
  f.glBindBuffer(GL_ARRAY_BUFFER, lines_.buffer());
  f.glVertexAttribPointer(p, 3, GL_FLOAT, GL_FALSE, sizeof(LineRecord),
                          reinterpret_cast<const void*>(offsetof(LineRecord, system)));
  f.glVertexAttrib4f(static_cast<GLuint>(colour), 1, 0, 0, o);
  f.glVertexAttrib1f(static_cast<GLuint>(size), 25);
  // One vertex, starting at _closestSystem; this works because the records and _systemPosLink
  // share their order.
  f.glDrawArrays(GL_POINTS, _closestSystem, 1);

  textures_.bindTexture(QStringLiteral("blob.png"));
  f.glBindBuffer(GL_ARRAY_BUFFER, nearby_.buffer());
  f.glVertexAttribPointer(p, 3, GL_FLOAT, GL_FALSE, 12, nullptr);
  f.glVertexAttrib1f(static_cast<GLuint>(size), 7);
  f.glVertexAttrib4f(static_cast<GLuint>(colour), 0.8f, 0.8f, 1, 1);
  f.glDrawArrays(GL_POINTS, 0, _vertexBufferNearbyN);

  f.glDisableVertexAttribArray(p);
  f.glBindBuffer(GL_ARRAY_BUFFER, 0);
  f.glBindTexture(GL_TEXTURE_2D, 0);
}

int UDEHalvorns::skySystemSize() const {
  if (isRetina_) return isIpad_ ? 15 : 10;
  return isIpad_ ? 7 : 5;
}

int UDEHalvorns::skyPlanetSize() const {
  if (isRetina_) return isIpad_ ? 64 : 48;
  return isIpad_ ? 32 : 24;
}

void UDEHalvorns::drawSky() {
  if (!optionUniverseShowHalvornsInVR_) return;
  if (_vertexBufferN == 0) setupBuffers();
  auto& f = graphics::gl();
  const gl::Matrix4 projection = skyProjection(userAspect_);
  // Full up to scale 1.2 and gone at 3: scale 2.1 gives 0.9 / 1.8 = 0.5.
  const float a = std::clamp((3 - userScale_) / 1.8f, 0.0f, 1.0f);
  if (a <= 0) return;
  f.glEnable(GL_BLEND);
  f.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  usePointSprites(shaders_, textures_, QStringLiteral("ConstellationPointsVR"), modelViewMatrix_,
                  projection,
                  {QStringLiteral("blob.png"), 1, a, static_cast<float>(skySystemSize())});
  skySystems_.bind();
  f.glDrawArrays(GL_POINTS, 0, _vertexBufferN);

  usePointSprites(shaders_, textures_, QStringLiteral("ConstellationPointsPlanetsVR"),
                  modelViewMatrix_, projection,
                  {QStringLiteral("planetsymbols.png"), 0, a, static_cast<float>(skyPlanetSize())});
  skyPlanets_.bind();
  f.glDrawArrays(GL_POINTS, 0, _vertexBufferNSolarSystem);
  LayerBuffer::unbind();
  f.glBindTexture(GL_TEXTURE_2D, 0);
  f.glDisable(GL_BLEND);
}

// For a unit v the length of v x w is the system's perpendicular distance from the line. With v =
// (0, 0, 1), o at the origin and a system at (3, 4, 10), it is 5. Systems 3 * userScale or farther
// from o are ignored, so this one needs a scale above 3.73. On a tie the earlier record wins.
System* UDEHalvorns::findNearestSystemToLine(gl::Vector3 v, gl::Vector3 o) const {
  System* best = nullptr;
  float bound = 1e9f;
  for (const SystemPosLink& link : _systemPosLink) {
    const gl::Vector3 w = gl::Vector3Subtract(o, {link.x, link.y, link.z});
    if (!(gl::Vector3Length(w) < 3 * userScale_)) continue;
    const float d = gl::Vector3Length(gl::Vector3CrossProduct(v, w));
    if (d < bound) {
      bound = d;
      best = link.system;
    }
  }
  return best;
}

// The division by w brings the point to -1...1 on both axes, with y upwards. The touch has y
// downwards, so the two are added: a point at y = -0.25 and a touch at y = 0.25 coincide. A point
// that fails the depth test yields exactly -1, which callers compare for directly.
float UDEHalvorns::distanceOfPlanet(gl::Vector4 point, gl::Vector2 touch) const {
  const gl::Vector4 c = skyClipPosition(modelViewMatrix_, userAspect_, {point.x, point.y, point.z});
  if (!(c.z / c.w > 0)) return -1;
  const float dx = c.x / c.w - touch.x;
  const float dy = c.y / c.w + touch.y;
  return std::sqrt(dx * dx + dy * dy);
}

// Systems and planets compete on one shared bound, so a planet replaces a system only when
// strictly nearer. There is no limit on the distance.
void UDEHalvorns::findNearestSystemToTouchInVR(gl::Vector2 touch) {
  clearVRSelected();
  float bound = 1e9f;
  for (std::size_t i = 0; i < _systemPosLink.size(); ++i) {
    const SystemPosLink& link = _systemPosLink[i];
    const float d = distanceOfPlanet({link.x, link.y, link.z, 1}, touch);
    // The Sun is passed over because the planets' sky points are laid out around its position.
    if (d == -1 || !(d < bound) || link.system->identifier() == "Sun") continue;
    systemSelectedVR_ = static_cast<int>(i);
    bound = d;
  }
  for (int i = 0; i < _vertexBufferNSolarSystem; ++i) {
    const PlanetPosLink& link = _planetPosLink[static_cast<std::size_t>(i)];
    const float d = distanceOfPlanet({link.x, link.y, link.z, 1}, touch);
    if (d == -1 || !(d < bound)) continue;
    // Drops the system pick, so at most one of the two indices is ever set; the callout methods
    // test the system first.
    systemSelectedVR_ = -1;
    planetSelectedVR_ = i;
    bound = d;
  }
}

void UDEHalvorns::clearVRSelected() {
  systemSelectedVR_ = -1;
  planetSelectedVR_ = -1;
}

// A picked planet answers with its own system, so the callout has a system in both cases.
System* UDEHalvorns::calloutSystem() const {
  if (systemSelectedVR_ >= 0)
    return _systemPosLink[static_cast<std::size_t>(systemSelectedVR_)].system;
  if (planetSelectedVR_ >= 0) {
    return _planetPosLink[static_cast<std::size_t>(planetSelectedVR_)].planet->system();
  }
  return nullptr;
}

PlanetarySystemObject* UDEHalvorns::calloutPlanet() const {
  if (systemSelectedVR_ >= 0 || planetSelectedVR_ < 0) return nullptr;
  return _planetPosLink[static_cast<std::size_t>(planetSelectedVR_)].planet;
}

// Reads the selection and the present matrices, so it has to be called again after the view moves
// for the callout to follow its point.
void UDEHalvorns::updateVRLabel(QWidget* callout) {
  if (callout == nullptr) return;
  const bool selected = systemSelectedVR_ >= 0 || planetSelectedVR_ >= 0;
  if (!selected || userMode_ != kVirtualReality || !optionUniverseShowHalvornsInVR_) {
    // isHidden reports the widget's own state, even while its parent is not on screen, which
    // isVisible would not.
    if (!callout->isHidden()) callout->hide();
    return;
  }
  gl::Vector3 p;
  QString text;
  if (systemSelectedVR_ >= 0) {
    const SystemPosLink& link = _systemPosLink[static_cast<std::size_t>(systemSelectedVR_)];
    p = {link.x, link.y, link.z};
    text = QString::fromStdString(link.system->identifier());
  } else {
    const PlanetPosLink& link = _planetPosLink[static_cast<std::size_t>(planetSelectedVR_)];
    p = {link.x, link.y, link.z};
    // Three significant digits: 778000000 km reads 7.78e+08.
    text = QStringLiteral("%1\n%2 km")
               .arg(QString::fromStdString(link.planet->identifier()))
               .arg(static_cast<double>(link.distanceKm), 0, 'g', 3);
  }
  if (auto* label = qobject_cast<QLabel*>(callout)) label->setText(text);
  if (auto* popover = qobject_cast<VRPopoverView*>(callout)) {
    if (systemSelectedVR_ >= 0) {
      const SystemPosLink& link = _systemPosLink[static_cast<std::size_t>(systemSelectedVR_)];
      // A popover that already shows this system is not set again.
      if (popover->system() != link.system) popover->setSystem(link.system);
    } else {
      const PlanetPosLink& link = _planetPosLink[static_cast<std::size_t>(planetSelectedVR_)];
      popover->setPlanetWithDistance(link.planet, link.distanceKm);
    }
  }
  const QWidget* parent = callout->parentWidget();
  const float width = parent != nullptr ? static_cast<float>(parent->width()) : 0;
  const float height = parent != nullptr ? static_cast<float>(parent->height()) : 0;
  const gl::Vector4 c = skyClipPosition(modelViewMatrix_, userAspect_, p);
  // Maps -1...1 to the parent's pixels, with y turned over because widgets count downwards. In a
  // parent 800 wide, x = 0.5 lands at 600, and a callout 200 wide starts at 500. Its top edge sits
  // at the point's height, so it hangs below the point.
  const float x = width / 2 * (1 + c.x / c.w);
  const float y = height / 2 * (1 - c.y / c.w);
  callout->move(static_cast<int>(x - static_cast<float>(callout->width()) / 2),
                static_cast<int>(y));
  if (callout->isHidden()) callout->show();
}

}  // namespace halvorn::universe
