/*
 * Turns one catalogue object into something that can be drawn: prepareForDisplay derives radius,
 * period, tilt and colours from the catalogue, updateToTime places the object and its trail for a
 * given time, and draw and drawTrailsBuffer put them on screen. The point block links these steps:
 * record 0 is the present position that the body and its label use, and the later records step
 * back in time and fade. Before preparation, and again after unprepareForDisplay, updating and
 * drawing do nothing.
 */
#include "universe/PlanetarySystemObjectDisplay.h"

#include <QOpenGLContext>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "catalogue/Binary.h"
#include "catalogue/Planet.h"
#include "catalogue/Satellite.h"
#include "catalogue/Star.h"
#include "catalogue/System.h"
#include "graphics/Bundle.h"
#include "graphics/GLFunctions.h"
#include "graphics/HalvornSharegroup.h"
#include "graphics/SEarth.h"
#include "graphics/SLabel.h"
#include "graphics/SRing.h"
#include "graphics/SSaturn.h"
#include "graphics/SSphere.h"
#include "graphics/SStar.h"
#include "graphics/ShaderUse.h"

namespace halvorn::universe {
namespace {

using graphics::gl;

constexpr std::size_t kBlockBytes = sizeof(PlanetarySystemObjectDisplay::PointBlock);
constexpr double kPi = std::numbers::pi;

// NaN marks an unknown catalogue value; let through, it would spread into the matrices and
// positions built from it.
float orElse(float value, float fallback) { return std::isnan(value) ? fallback : value; }

// The Solar System's display frame: the galactic drift direction turned to it.
Vector3 toSolarSystemFrame(Vector3 d) {
  // Cosine and sine of about 60.2 degrees, the size of kSolarSystemTiltRadians. The turn about y
  // and the change of sign in x and y both keep the length, so the drift speed is unchanged.
  const double c = 0.4969739, s = 0.8677655;
  const double x = d.x * c + d.z * s;
  const double z = -d.x * s + d.z * c;
  return {static_cast<float>(-x), -d.y, static_cast<float>(z)};
}

double length(double x, double y, double z) { return std::sqrt(x * x + y * y + z * z); }

}  // namespace

gl::Matrix4 DisplayCamera::modelView() const {
  return gl::Matrix4Translate(view, static_cast<float>(-centre[0]), static_cast<float>(-centre[1]),
                              static_cast<float>(-centre[2]));
}

gl::Matrix4 DisplayCamera::placed(gl::Vector3 p) const {
  return gl::Matrix4Translate(view, static_cast<float>(p.x - centre[0]),
                              static_cast<float>(p.y - centre[1]),
                              static_cast<float>(p.z - centre[2]));
}

// The translation in placed already carries p, so sending the zero vector through that matrix
// yields the eye position of p.
gl::Vector3 DisplayCamera::eye(gl::Vector3 p) const {
  return gl::Matrix4MultiplyVector3WithTranslation(placed(p), {0, 0, 0});
}

// Holds a reference and two plain pointers without owning them, so the catalogue objects must
// outlive this display.
PlanetarySystemObjectDisplay::PlanetarySystemObjectDisplay(PlanetarySystemObject& object,
                                                           const System* solarSystem,
                                                           const Planet* earth)
    : object_(object), solarSystem_(solarSystem), earth_(earth) {}

PlanetarySystemObjectDisplay::~PlanetarySystemObjectDisplay() { unprepareForDisplay(); }

bool PlanetarySystemObjectDisplay::isSolarSystem() const {
  return object_.system() != nullptr &&
         (object_.system() == solarSystem_ || object_.system()->isSolarSystem());
}

// The order matters: the block must exist before prepareBody, whose fill writes colours into it,
// and the colours must be there before the upload. make_unique zeroes the block, so the position
// reads as the origin until the first updateToTime.
void PlanetarySystemObjectDisplay::prepareForDisplay(bool withGL) {
  psoRotation_ = 90;
  psoTrails_ = false;
  points_ = std::make_unique<PointBlock>();
  (*points_)[0].size = 10;
  prepareBody();
  // Without a GL context the derived values and the point block are still complete;
  // drawTrailsBuffer then finds no vertex array and returns.
  if (!withGL || QOpenGLContext::currentContext() == nullptr) return;
  auto& f = gl();
  const graphics::SimpleShader& shader = graphics::useProgram("Points");
  psoVBAPosSizeCol_ = graphics::GLVertexArray::make();
  f.glBindVertexArray(psoVBAPosSizeCol_.name());
  psoVBOPosSizeCol_ = graphics::GLBuffer::make();
  f.glBindBuffer(GL_ARRAY_BUFFER, psoVBOPosSizeCol_.name());
  f.glBufferData(GL_ARRAY_BUFFER, kBlockBytes, points_->data(), GL_DYNAMIC_DRAW);
  // The offsets follow Point: position in bytes 0 to 11, size at 12, colour at 16, and 32 bytes to
  // the next record. A change to Point must be matched here.
  graphics::pointAttribute(shader, "Position", 3, sizeof(Point), 0);
  graphics::pointAttribute(shader, "PointSize", 1, sizeof(Point), 12);
  graphics::pointAttribute(shader, "Color", 4, sizeof(Point), 16);
  f.glBindVertexArray(0);
  f.glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void PlanetarySystemObjectDisplay::prepareBody() {
  // Shared by planets and moons. An unknown radius becomes the cube root of the mass, so mass 8
  // gives 2 Jupiter radii, or 1 when the mass is unknown or not positive. The other gaps are
  // filled with no tilt, no inclination, an orbit of 1 AU and a period of 365 days.
  auto planetLike = [this](const CatalogueBody& body) {
    float radius = body.radius().value;
    if (std::isnan(radius)) {
      const float mass = body.mass().value;
      radius = std::isnan(mass) ? 1.f : std::cbrt(mass > 0 ? mass : 1.f);
    }
    if (std::isnan(radius)) radius = 1;
    psoRadius_ = radius * kAuPerJupiterRadius;
    psoTilt_ = orElse(body.tilt().value, 0);
    psoSemiMajorAxis_ = orElse(body.semiMajorAxis().value, 1);
    const double period = body.period().value;
    psoPeriod_ = std::isnan(period) ? 365.f : static_cast<float>(period);
    psoInclination_ = orElse(body.inclination().value, 0);
    // An inclination above 60 degrees is lowered by a quarter turn: 1.5 radians becomes about
    // -0.07, while 1.0 stays.
    if (psoInclination_ > 1.0471975f) psoInclination_ -= static_cast<float>(kPi / 2);
    psoTrails_ = body.root() != nullptr;
    fill(0.6f, 0.6f, 1.0f);
  };
  // The cast is unchecked, so both cases that call this first make sure that the root is a binary.
  auto fromParent = [this] {
    const auto* binary = static_cast<const Binary*>(object_.root());
    psoTrails_ = true;
    psoPeriod_ = orElse(binary->period().value, 0);
    psoSemiMajorAxis_ = orElse(binary->semiMajorAxis().value, 0);
  };
  switch (object_.kind()) {
    case PlanetarySystemObject::Kind::Planet:
      planetLike(static_cast<const Planet&>(object_));
      break;
    case PlanetarySystemObject::Kind::Satellite: {
      const auto& moon = static_cast<const Satellite&>(object_);
      planetLike(moon);
      // A moon takes these two angles from the planet it orbits; they stay 0 when the root is
      // absent or no planet, or the values are unknown.
      psoAscendingnode_ = psoPericenter_ = 0;
      if (moon.root() != nullptr && moon.root()->isPlanet()) {
        const auto* planet = static_cast<const Planet*>(moon.root());
        psoAscendingnode_ = orElse(planet->ascendingnode().value, 0);
        psoPericenter_ = orElse(planet->periastron().value, 0);
      }
      // Looked up once here, so that drawPlanet can choose between the moon's image and a texture
      // made from its name without searching the bundle at each draw.
      textureFileFound_ =
          !graphics::BundleFolder()
               .pathForResource(
                   QStringLiteral("Flat%1").arg(QString::fromStdString(moon.identifierEnglish())),
                   QStringLiteral("png"))
               .isEmpty();
      break;
    }
    case PlanetarySystemObject::Kind::Star: {
      const auto& star = static_cast<const Star&>(object_);
      float radius = star.radius().value;
      // The negated test also catches NaN. A star without a usable radius gets the cube root of
      // its mass: mass 8 gives 2 solar radii, about 0.0093 AU.
      if (!(radius > 0)) {
        const float mass = star.mass().value;
        radius = mass > 0 ? std::cbrt(mass) : 1.f;
      }
      psoRadius_ = std::max(radius, 0.001f) * kAuPerSolarRadius;
      if (star.root() != nullptr && star.root()->isBinary()) {
        fromParent();
      } else {
        psoTrails_ = false, psoPeriod_ = 0, psoSemiMajorAxis_ = 0;
      }
      fill(1.0f, 1.0f, 0.2f);
      break;
    }
    case PlanetarySystemObject::Kind::Binary: {
      const auto& binary = static_cast<const Binary&>(object_);
      psoRadius_ = orElse(binary.semiMajorAxis().value, 0);
      if (binary.root() != nullptr && binary.root()->isBinary()) {
        fromParent();
        fill(1.0f, 1.0f, 0.4f);
      } else {
        psoTrails_ = false, psoPeriod_ = 0, psoSemiMajorAxis_ = 0;
      }
      break;
    }
  }
}

void PlanetarySystemObjectDisplay::fill(float red, float green, float blue) {
  for (int i = 0; i < kPointCount; ++i) {
    Point& p = (*points_)[i];
    p.size = 1;
    p.red = red, p.green = green, p.blue = blue;
    // Opacity falls evenly along the trail: record 0 gets 1, record 256 about 0.5 and record 511
    // gets 0.
    p.alpha = 1 - static_cast<float>(i) / (kPointCount - 1);
  }
}

void PlanetarySystemObjectDisplay::unprepareForDisplay() {
  psoVBAPosSizeCol_.reset();
  psoVBOPosSizeCol_.reset();
  points_.reset();
}

gl::Vector3 PlanetarySystemObjectDisplay::position() const {
  if (!points_) return {};
  const Point& p = (*points_)[0];
  return {p.x, p.y, p.z};
}

void PlanetarySystemObjectDisplay::updateToTime(float time, float trailLength, bool trailMilkyWay,
                                                bool trailCenterParent) {
  if (!points_) return;
  // The factor is 15 pi radians, seven and a half turns per period: with a period of 365 days, day
  // 73 gives about 9.42.
  psoRotation_ = static_cast<float>(time * 47.12388980384689 / psoPeriod_);
  // The trail length counts periods, spread over 512 steps: length 1 and a period of 365 days put
  // the records about 0.71 days apart.
  const double step = static_cast<double>(trailLength) * psoPeriod_ / kPointCount;

  double speed = 0;  // AU per day
  Vector3 direction;
  if (trailMilkyWay && object_.system() != nullptr) {
    const Vector3 p = object_.system()->getPositionInMilkyWay();
    const double r = length(p.x, p.y, p.z);
    // Very near the centre 8.3 replaces the distance. Speed grows with the square root of
    // distance, so 1 gives 150 km/s, or about 0.087 AU per day, and it is held at 235 km/s from
    // about 2.45 outwards. The cap's constant is that same 235 already converted.
    const double rPrime = r < 0.01 ? 8.3 : r;
    const double kmPerSecond = 150 * std::sqrt(rPrime);
    speed = kmPerSecond >= 235 ? 0.13572384 : kmPerSecond * 0.0005775483;
    if (r > 0) {
      direction = {static_cast<float>(-p.y / r), static_cast<float>(p.x / r),
                   static_cast<float>(p.z / r)};
    }
    if (isSolarSystem()) direction = toSolarSystemFrame(direction);
  }

  // A body without a trail needs its present position alone, which saves 511 catalogue lookups.
  const int n = psoTrails_ && trailLength > 0 ? kPointCount : 1;
  for (int i = 0; i < n; ++i) {
    const float ti = static_cast<float>(time - i * step);
    const Vector3 p = trailCenterParent ? object_.getPositionAtTime(ti, time, &object_)
                                        : object_.getPositionAtTime(ti, &object_);
    // The drift grows with the age of the record and is zero for record 0, so the present position
    // is not shifted.
    const double drift = speed * (i * step);
    Point& record = (*points_)[i];
    record.x = static_cast<float>(p.x + drift * direction.x);
    record.y = static_cast<float>(p.y + drift * direction.y);
    record.z = static_cast<float>(p.z + drift * direction.z);
  }
  positionsLastUpdate_ = n;
  // A single record is not uploaded, since bodies and labels read record 0 from memory. A full
  // trail fits the storage that prepareForDisplay allocated, as both use kBlockBytes.
  if (n > 1 && psoVBOPosSizeCol_.isMade()) {
    auto& f = gl();
    f.glBindBuffer(GL_ARRAY_BUFFER, psoVBOPosSizeCol_.name());
    f.glBufferSubData(GL_ARRAY_BUFFER, 0, kBlockBytes, points_->data());
    f.glBindBuffer(GL_ARRAY_BUFFER, 0);
  }
}

void PlanetarySystemObjectDisplay::drawTrailsBuffer() const {
  if (!psoTrails_ || !psoVBAPosSizeCol_.isMade()) return;
  auto& f = gl();
  f.glBindVertexArray(psoVBAPosSizeCol_.name());
  f.glDrawArrays(GL_POINTS, 0, kPointCount);
}

float PlanetarySystemObjectDisplay::drawnRadius(float inflation) const {
  // Inflation is an exponent: 0 keeps the true size and 5 enlarges it about 148 times, so 0.000467
  // AU becomes 0.069, which an orbit of 0.05 AU then caps at 0.005. The axis is read from the
  // catalogue because psoSemiMajorAxis_ holds 1 for an unknown orbit, and here an unknown orbit
  // means no cap.
  float r = psoRadius_ * std::exp(inflation);
  const auto& body = static_cast<const CatalogueBody&>(object_);
  const float a = body.semiMajorAxis().value;
  if (!std::isnan(a)) r = std::min(r, 0.1f * a);
  return r;
}

float PlanetarySystemObjectDisplay::planetLabelOpacity(const DisplayCamera& camera) const {
  const gl::Vector3 p = position();
  const double d = length(camera.centre[0] - p.x, camera.centre[1] - p.y, camera.centre[2] - p.z);
  const double half = 0.5 * camera.userScale;
  // The label is opaque when the body lies half a user scale from the centre and fades both nearer
  // and farther: 1.65 times that distance gives about 0.75, and 2.72 times gives about 0.
  double lambda = std::log(d / half);
  const double inflated = psoRadius_ * std::exp(camera.inflation);
  const bool usable = std::isfinite(lambda) && lambda >= -10000;
  // On the centre itself the logarithm is minus infinity. The inflated radius then decides: the
  // label is opaque until twelve radii exceed half the user scale, and fades beyond that.
  if (!usable) lambda = std::max(0.0, std::log(12 * inflated / half));
  double opacity = std::min(1.0, 1 - lambda * lambda);
  if (usable && object_.isSatellite()) {
    // A moon's label must also suit the size of its orbit, so it stays hidden while the whole
    // orbit is small in the view. The result can be negative, which drawPlanet treats as hidden.
    const double mu = std::log(psoSemiMajorAxis_ / half);
    opacity = std::min(opacity, 1 - mu * mu);
  }
  return static_cast<float>(opacity);
}

void PlanetarySystemObjectDisplay::draw(const DisplayCamera& camera) const {
  if (!points_) return;
  if (object_.isPlanet() || object_.isSatellite()) drawPlanet(camera);
  if (object_.isStar()) drawStar(camera);
}

void PlanetarySystemObjectDisplay::drawPlanet(const DisplayCamera& camera) const {
  auto& f = gl();
  const auto& body = static_cast<const CatalogueBody&>(object_);
  const gl::Vector3 p = position();
  if (camera.labels) {
    const float opacity = planetLabelOpacity(camera);
    if (opacity > 0.01f) {
      // With depth writes off, the label cannot hide things drawn after it; they go back on before
      // the sphere.
      f.glDepthMask(GL_FALSE);
      graphics::SLabel::drawWithModelViewMatrix(
          camera.placed(p), camera.projection, camera.userScale,
          QString::fromStdString(body.identifier()), {0, 0, 0}, opacity);
      f.glDepthMask(GL_TRUE);
    }
  }
  const float radius = drawnRadius(camera.inflation);
  // A body no larger than a thousandth of the user scale is left out, after its label has been
  // dealt with. Written this way, the test also returns for a NaN radius.
  if (!(1000 * radius > camera.userScale)) return;
  // Scaling is kept out of this matrix because the Earth's branch puts two more turns in before it
  // scales.
  const gl::Matrix4 oriented = gl::Matrix4RotateZ(
      gl::Matrix4RotateY(camera.placed(p), -(psoTilt_ + psoInclination_)), psoRotation_);
  const gl::Matrix4 model = gl::Matrix4Scale(oriented, radius, radius, radius);
  const gl::Vector3 light = camera.eye({0, 0, 0});
  auto& textures = graphics::HalvornSharegroup::defaultSharegroup();
  const QString english = QString::fromStdString(body.identifierEnglish());
  const bool solar = isSolarSystem();
  // Compared by address, so the special drawing belongs to the store's own Earth and not to a body
  // that shares its name.
  if (object_.isPlanet() && earth_ != nullptr && &object_ == earth_) {
    gl::Matrix4 earth = gl::Matrix4RotateX(gl::Matrix4RotateZ(oriented, -gl::kPi / 4), gl::kPi / 2);
    earth = gl::Matrix4Scale(earth, radius, radius, radius);
    graphics::SEarth::drawEarthWithModelViewMatrix(earth, camera.projection, light,
                                                   camera.userScale);
  } else if (!solar || (object_.isSatellite() && !textureFileFound_)) {
    // Bodies of other systems, and moons without an image, wear a texture made from their
    // identifier; when the bind returns 0 the sphere is skipped.
    graphics::SSphere::useAlphaTextureShader();
    if (textures.bindTextureWithString(QString::fromStdString(body.identifier()),
                                       QSizeF(256, 128)) != 0) {
      graphics::SSphere::drawAlphaTextureWithModelViewMatrix(model, camera.projection,
                                                             camera.userScale, light);
      f.glBindTexture(GL_TEXTURE_2D, 0);
    }
  } else if (object_.isPlanet() && english == QLatin1String("Saturn")) {
    // Globe and ring share one model matrix, so the ring follows the tilt and size of the globe.
    graphics::SSaturn::useShader();
    graphics::SSaturn::drawWithModelViewMatrix(model, camera.projection, camera.userScale, light);
    graphics::SRing::useShader();
    graphics::SRing::drawWithModelViewMatrix(model, camera.projection, camera.userScale, light);
    f.glBindTexture(GL_TEXTURE_2D, 0);
  } else {
    // What remains are the Solar System's other planets and the moons whose image prepareBody
    // found.
    graphics::SSphere::useShaderSphere();
    textures.bindTexture(QStringLiteral("Flat%1.png").arg(english));
    graphics::SSphere::drawWithModelViewMatrix(model, camera.projection, camera.userScale, light);
    f.glBindTexture(GL_TEXTURE_2D, 0);
  }
}

void PlanetarySystemObjectDisplay::drawStar(const DisplayCamera& camera) const {
  const auto& star = static_cast<const Star&>(object_);
  const gl::Vector3 p = position();
  // Relative to the centre, in double.
  double rel[3] = {p.x - camera.centre[0], p.y - camera.centre[1], p.z - camera.centre[2]};
  const double d = length(rel[0], rel[1], rel[2]);
  double factor = 1;
  // A distant star is pulled in to two user scales from the centre and its radius shrinks by the
  // same factor, which keeps their ratio: at user scale 1, a distance of 10 gives factor 0.2 and
  // an offset of length 2.
  if (d > 2.0 * camera.userScale) {
    factor = 2.0 * camera.userScale / d;
    for (double& c : rel) c *= factor;
  }
  const gl::Vector3 offset{static_cast<float>(rel[0]), static_cast<float>(rel[1]),
                           static_cast<float>(rel[2])};
  graphics::SStar::drawAtPosition(offset, camera.view, camera.projection, star.spectralTypeMain(),
                                  camera.userScale, 0, static_cast<float>(psoRadius_ * factor),
                                  camera.userTime);
  if (!camera.labels) return;
  // Measured after the pull-in: a star moved to two user scales lies at four times half the scale,
  // where the opacity is negative, so its label is hidden.
  const double dPrime = length(rel[0], rel[1], rel[2]);
  const double half = 0.5 * camera.userScale;
  double opacity = 1;
  if (dPrime > 1e-8) {
    const double lambda = std::log(dPrime / half);
    opacity = std::min(1.0, 1 - lambda * lambda);
  } else if (!(half > psoRadius_)) {
    // For a star on the centre the label is opaque while half the user scale exceeds the radius.
    // Closer in it fades: a radius 2.35 times that half gives about 0.27.
    const double lambda = std::log(psoRadius_ / half);
    opacity = std::min(1.0, 1 - lambda * lambda);
  }
  if (opacity > 0.01) {
    auto& f = gl();
    f.glDepthMask(GL_FALSE);
    graphics::SLabel::drawWithModelViewMatrix(camera.view, camera.projection, camera.userScale,
                                              QString::fromStdString(star.identifier()), offset,
                                              static_cast<float>(opacity));
    f.glDepthMask(GL_TRUE);
  }
}

}  // namespace halvorn::universe
