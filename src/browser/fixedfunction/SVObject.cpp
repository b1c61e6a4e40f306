/*
 * Draws the bodies of the size comparison with OpenGL ES 1: Solar System bodies and the Sun with
 * shared textures, planets and host stars with a texture made from their name. Sizes are in
 * Jupiter radii, and the bodies share one sphere that is scaled, placed and spun for each. Tilt
 * and time come from SizeSharedState, so all bodies move together. The draw methods rely on
 * lighting being on when they start, and those that switch it off turn it on again, so that they
 * can follow one another.
 */
#include "browser/fixedfunction/SVObject.h"

#include <GLES/gl.h>

#include <cmath>

#include "catalogue/Planet.h"
#include "catalogue/Star.h"
#include "graphics/GraphicsLog.h"
#include "graphics/NamedFont.h"
#include "graphics/es1/Es1Texture.h"
#include "graphics/es1/GLSharedContextWrapper.h"
#include "graphics/es1/OpenGLSphere.h"

namespace halvorn {

using graphics::es1::Es1Texture;
using graphics::es1::GLSharedContextWrapper;

namespace {

// Size and rotation rate are relative to Jupiter, whose row has 1 for both. `texture` is an index
// into the shared wrapper's small textures.
struct SolarSystemBody {
  const char* type;
  float size;
  float rotationrate;
  int texture;
};

constexpr SolarSystemBody kBodies[] = {
    {"Pluto", 0.01646f, 0.06476684f, GLSharedContextWrapper::Pluto},
    {"Mercury", 0.0349015f, 0.007052186f, GLSharedContextWrapper::Mercury},
    {"Mars", 0.048489f, 0.4032258f, GLSharedContextWrapper::Mars},
    {"Venus", 0.086565f, 0.001454334f, GLSharedContextWrapper::Venus},
    {"Earth", 0.09113f, 0.4147657f, GLSharedContextWrapper::Earth},
    {"Neptune", 0.35221f, 0.538503f, GLSharedContextWrapper::Neptune},
    {"Uranus", 0.3627f, 0.6365373f, GLSharedContextWrapper::Uranus},
    {"Saturn", 0.8329f, 0.9460738f, GLSharedContextWrapper::Saturn},
    {"Jupiter", 1.f, 1.f, GLSharedContextWrapper::Jupiter},
    {"Moon", 0.02486018f, 0.01f, GLSharedContextWrapper::Moon},
};

std::unique_ptr<Es1Texture> nameTexture(const QString& title, bool large) {
  return large ? Es1Texture::fromString(title, QSizeF(512, 256), Qt::AlignLeft,
                                        graphics::kTextFontName, 32)
               : Es1Texture::fromString(title, QSizeF(256, 128), Qt::AlignLeft,
                                        graphics::kTextFontName, 16);
}

}  // namespace

SizeSharedState& SizeSharedState::shared() {
  // Made at the first call and kept until the program ends, so callers share one tilt and one
  // time.
  static SizeSharedState state;
  return state;
}

// Rejects NaN and infinity as well as zero and negative radii. Zero matters because the planet and
// host star constructors below turn an unknown radius into 0.
bool isDrawableRadius(float radius) { return std::isfinite(radius) && radius > 0; }

SVObject::SVObject(QString title, float size, float rotationrate, Es1Texture* texture)
    : title_(std::move(title)), rotationrate_(rotationrate), size_(size), texture_(texture) {}

SVObject::~SVObject() = default;

// Replaces the borrowed pointer with one to a texture that this object frees. Both members must
// change together, or texture_ would point at a texture already released.
void SVObject::ownTexture(std::unique_ptr<Es1Texture> texture) {
  ownedTexture_ = std::move(texture);
  texture_ = ownedTexture_.get();
}

// A NaN size would compare equal to everything and spoil a sort, one reason why the constructors
// below replace NaN by 0.
int SVObject::compareSize(const SVObject& other) const {
  if (size_ < other.size_) return -1;
  if (size_ > other.size_) return 1;
  return 0;
}

// OpenGL applies the last call to the vertices first: the sphere's z axis is laid along y, then
// the sphere spins about y, then the shared tilt turns it about x. At timestamp 10 Jupiter, with
// rate 1, has turned by 10 * 0.8 = 8 degrees.
void SVObject::applySpin(const SizeSharedState& state) const {
  glRotatef(state.svSharedRotY, 1, 0, 0);
  glRotatef(state.svSharedtimestamp * 0.8f * rotationrate_, 0, 1, 0);
  glRotatef(90, 1, 0, 0);
}

void SVObject::drawWithSharedSphere(const graphics::es1::OpenGLSphere& sphere,
                                    const SizeSharedState& state) {
  glPushMatrix();
  glScalef(size_, size_, size_);
  // Applied inside the scale, so the centre lies at (0, size_, -size_). A sphere of radius 1 thus
  // rests on y = 0 at any size, which puts large and small bodies on a common floor.
  glTranslatef(0, 1, -1);
  applySpin(state);
  glColor4f(1, 1, 1, 1);
  glEnable(GL_CULL_FACE);
  glEnable(GL_LIGHT0);
  glDisable(GL_LIGHT1);
  glDisable(GL_BLEND);
  glBindTexture(GL_TEXTURE_2D, texture_ != nullptr ? texture_->name() : 0);
  if (texturedWithName()) {
    // The lit colour times (1 - the text's alpha): a white sphere with its name in black.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_MODULATE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_RGB, GL_PRIMARY_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC1_RGB, GL_TEXTURE);
    // Where the text's alpha is 1 the factor is 0 and the pixel turns black; where it is 0 the lit
    // colour passes unchanged.
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB, GL_ONE_MINUS_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_REPLACE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_ALPHA, GL_PRIMARY_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
  }
  sphere.draw();
  // The texture environment outlives the matrix pop, so it is put back by hand; otherwise the next
  // textured body would be drawn with the name's combiner.
  if (texturedWithName()) glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glPopMatrix();
  glBindTexture(GL_TEXTURE_2D, 0);
}

// The texture is made at the first call and kept, so `large` counts just that once. An empty title
// makes no texture and draws nothing.
void SVObject::drawTitle(bool large) {
  if (!textureTitle_ && !title_.isEmpty()) {
    textureTitle_ = large ? Es1Texture::fromString(title_, QSizeF(512, 64), Qt::AlignLeft,
                                                   graphics::kTextFontName, 48)
                          : Es1Texture::fromString(title_, QSizeF(256, 32), Qt::AlignLeft,
                                                   graphics::kTextFontName, 24);
  }
  if (!textureTitle_) return;
  glPushMatrix();
  glScalef(size_, size_, size_);
  glDisable(GL_LIGHTING);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glColor4f(1, 1, 1, 1);
  glTranslatef(0.1f, -0.1f, -1);
  glScalef(1.f / 3, 1.f / 3, 1.f / 3);
  textureTitle_->draw();
  glPopMatrix();
  glDisable(GL_BLEND);
  glEnable(GL_LIGHTING);
}

// The texture stays the property of `shared`, which must outlive the object. An unknown type and a
// missing texture both end in the log message and a null result.
std::unique_ptr<SVSolarSystemObject> SVSolarSystemObject::objectWithType(
    const QString& type, const QString& localisedTitle, const GLSharedContextWrapper& shared) {
  for (const SolarSystemBody& body : kBodies) {
    if (type != QLatin1String(body.type)) continue;
    Es1Texture* texture = shared.sc_textures_small(body.texture);
    if (texture == nullptr) break;
    return std::unique_ptr<SVSolarSystemObject>(
        new SVSolarSystemObject(localisedTitle, body.size, body.rotationrate, texture));
  }
  graphics::graphicsLog(QStringLiteral("Cannot create SVSolarSystemObject."));
  return nullptr;
}

SVSunObject::SVSunObject(const QString& title, Es1Texture* texture,
                         std::unique_ptr<Es1Texture> rays)
    : SVObject(title, kSolarRadiusInJupiterRadii, 0.07f, texture), textureRays_(std::move(rays)) {}

SVSunObject::~SVSunObject() = default;

std::unique_ptr<SVSunObject> SVSunObject::make(const QString& title,
                                               const GLSharedContextWrapper& shared,
                                               std::unique_ptr<Es1Texture> rays) {
  Es1Texture* texture = shared.sc_textures_small(GLSharedContextWrapper::GStar);
  if (texture == nullptr) return nullptr;
  return std::unique_ptr<SVSunObject>(new SVSunObject(title, texture, std::move(rays)));
}

void SVSunObject::drawBackdrop() const {
  if (!textureRays_) return;
  glPushMatrix();
  glScalef(size_, size_, size_);
  glTranslatef(0, 1, -1);
  glDisable(GL_LIGHTING);
  glDisable(GL_LIGHT0);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glColor4f(1, 1, 1, 1);
  glScalef(7.9f, 7.9f, -7.9f);
  // A square of side 1 on the centre: texture (0, 1) at the lower left, (1, 0) at the upper right.
  textureRays_->drawAtCenter();
  glDisable(GL_BLEND);
  glPopMatrix();
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
}

void SVSunObject::drawWithSharedSphere(const graphics::es1::OpenGLSphere& sphere,
                                       const SizeSharedState& state) {
  glPushMatrix();
  glScalef(size_, size_, size_);
  glTranslatef(0, 1, -1);
  glDisable(GL_LIGHTING);
  glDisable(GL_LIGHT0);
  glDisable(GL_BLEND);
  glColor4f(1, 1, 1, 1);
  applySpin(state);
  // Read without the base method's null check, because make returns no sun when the texture is
  // missing.
  glBindTexture(GL_TEXTURE_2D, texture_->name());
  sphere.draw();
  glPopMatrix();
  glBindTexture(GL_TEXTURE_2D, 0);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
}

// Keeps a pointer to the planet, which must therefore outlive this object. The rate of 1 makes it
// spin as fast as Jupiter.
SVPlanetObject::SVPlanetObject(const Planet& planet, bool large)
    : SVObject(QString::fromStdString(planet.identifier()),
               std::isnan(planet.radius().value) ? 0.f : planet.radius().value, 1.f, nullptr),
      p_(&planet) {
  ownTexture(nameTexture(title_, large));
}

SVHostStarObject::SVHostStarObject(const Star& star, bool large)
    : SVObject(QString::fromStdString(star.identifier()),
               std::isnan(star.radius().value)
                   ? 0.f
                   : star.radius().value * SVSunObject::kSolarRadiusInJupiterRadii,
               0.6f, nullptr) {
  ownTexture(nameTexture(title_, large));
}

}  // namespace halvorn
