/*
 * Draws the row with ES 1.1 calls, taking pan, zoom and bodies from the base class.
 * initializeFrameBuffer has to run first, since render stops after clearing while there is no
 * shared sphere. A frame restores the kept backdrop or draws it anew, sets the light and the
 * shared spin state, then draws the Sun and after it the other bodies. The kept copy is reused
 * while backdropKey gives the same values, so a new influence on the backdrop has to join that
 * key.
 */
#include "browser/fixedfunction/SizeRenderer1.h"

#include <GLES/gl.h>
#include <GLES/glext.h>

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "graphics/es1/Es1Texture.h"
#include "graphics/es1/GLAlgebra.h"
#include "graphics/es1/GLSharedContextWrapper.h"
#include "graphics/es1/OpenGLSphere.h"
#include "graphics/es1/StarBuffer.h"

namespace halvorn {
namespace {

using Matrix = std::array<float, 16>;

// Both matrices are column-major, as GL expects, so the translation sits in elements 12 and 13.
Matrix scaling(float k) { return {k, 0, 0, 0, 0, k, 0, 0, 0, 0, k, 0, 0, 0, 0, 1}; }
Matrix translation(float x, float y) { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, 0, 1}; }

// S(k) . T(x, y, 0): a point p is drawn at k (p + t).
Matrix scaledTranslation(float k, float x, float y) {
  Matrix out{};
  const Matrix s = scaling(k);
  const Matrix t = translation(x, y);
  graphics::es1::gla_matrix_mulab(out.data(), t.data(), s.data());
  return out;
}

}  // namespace

SizeRenderer1::SizeRenderer1(bool fullscreen, const VisualisationServices& services,
                             graphics::es1::GLSharedContextWrapper& shared)
    : SizeRenderer(fullscreen, services, shared) {}

// Defined here, where OpenGLSphere is complete: the header only declares it, and unique_ptr needs
// the full type to delete it.
SizeRenderer1::~SizeRenderer1() = default;

void SizeRenderer1::initializeFrameBuffer() {
  glViewport(0, 0, static_cast<GLsizei>(width_), static_cast<GLsizei>(height_));
  // The zoom in the model-view matrix scales the normals too, so GL has to bring them back to unit
  // length before lighting.
  glEnable(GL_NORMALIZE);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  const GLfloat diffuse[] = {0.8f, 0.8f, 0.8f, 1};
  const GLfloat ambient[] = {0, 0, 0, 1};
  const GLfloat specular[] = {0.1f, 0.1f, 0.1f, 1};
  glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
  glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
  glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
  const GLfloat white[] = {1, 1, 1, 1};
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, white);
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, white);
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 50);
  // The mesh is built once; destroyBuffers leaves it alone and a new framebuffer reuses it.
  if (!sharedSphere_) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const bool fine = isPad() && screen != nullptr && screen->devicePixelRatio() > 1;
    sharedSphere_ = fine ? std::make_unique<graphics::es1::OpenGLSphere>(63, 127)
                         : std::make_unique<graphics::es1::OpenGLSphere>(31, 63);
  }
  buffersReady_ = true;
}

void SizeRenderer1::destroyBuffers() { buffersReady_ = false; }

void SizeRenderer1::render() {
  glEnable(GL_CULL_FACE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  if (planet() == nullptr || !sharedSphere_ || width_ <= 0 || height_ <= 0) return;

  glEnable(GL_TEXTURE_2D);
  // x scaled by height / width keeps spheres round; z and w set to 1: no depth.
  const Matrix projection = {height_ / width_, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1};
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixf(projection.data());
  // The mode stays model-view from here on, as the matrix loads and translations below and in
  // renderBackdrop rely on it.
  glMatrixMode(GL_MODELVIEW);

  const auto pixelsWide = static_cast<int>(width_);
  const auto pixelsHigh = static_cast<int>(height_);
  const graphics::es1::Es1LayerCache::Key backdrop = backdropKey();
  // The copy is taken before the first sphere is drawn, so it holds nothing that spins.
  if (!backdrop_.restore(backdrop, pixelsWide, pixelsHigh)) {
    renderBackdrop();
    backdrop_.keep(backdrop, pixelsWide, pixelsHigh);
  }

  const float s = scale();
  // The offset -0.6f / s is multiplied by s again, which holds the baseline 0.6 below the centre
  // at every zoom. The load is needed here because renderBackdrop does not run when a copy was
  // restored.
  glLoadMatrixf(scaledTranslation(s, -rot_x(), -0.6f / s).data());
  glColor4f(1, 1, 1, 1);
  SizeSharedState& state = SizeSharedState::shared();
  // At 100 degrees per second, 2 seconds give 200 degrees of spin; below, a rot_y() of 0.1 gives
  // 20 degrees of tilt.
  state.svSharedtimestamp = optSVRotation() * timestamp_;
  state.svSharedRotY = static_cast<float>(static_cast<double>(rot_y()) * 200);
  const GLfloat light[] = {sun_x(), 9.955514f, 9.955514f, 1};
  // GL transforms the position by the matrix in force at this call, so it must come after the load
  // and before the bodies' translations.
  glLightfv(GL_LIGHT0, GL_POSITION, light);

  const bool names = optSVNames() && fullscreen();
  // A sphere wholly outside the viewport leaves no pixel: it is not handed to GL at all, which
  // would still light and clip each of its vertices. Sizes are in normalised device units, with a
  // pixel of margin.
  const float aspect = height_ / width_;
  const float marginX = 2 / width_;
  const float marginY = 2 / height_;
  // With aspect 0.75 and zoom 0.5, a body of size 1 standing 4 from the pan has x = 1.5 and a half
  // width of 0.375; 1.125 lies past the edge, so it is skipped.
  const auto inView = [&](const SVObject& body) {
    const float radius = s * body.size();
    const float x = aspect * s * (body.position_x() - rot_x());
    const float y = radius - 0.6f;
    return std::abs(x) - aspect * radius < 1 + marginX && std::abs(y) - radius < 1 + marginY;
  };
  const auto draw = [&](SVObject& body) {
    // The opposite translation undoes this one, so a body's drawing must leave the model-view
    // matrix as it found it. The name is drawn even when the sphere is skipped, because inView
    // measures the sphere alone.
    glTranslatef(body.position_x(), 0, 0);
    if (inView(body)) body.drawWithSharedSphere(*sharedSphere_, state);
    if (names) body.drawTitle(largeText());
    glTranslatef(-body.position_x(), 0, 0);
  };
  // With no depth, later drawing covers earlier drawing; the Sun goes first so that it cannot hide
  // the other bodies.
  for (const auto& body : objects()) {
    if (body->isSun()) draw(*body);
  }
  for (const auto& body : objects()) {
    if (!body->isSun()) draw(*body);
  }
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_CULL_FACE);
}

graphics::es1::Es1LayerCache::Key SizeRenderer1::backdropKey() const {
  // The frame's size, the pan and zoom that place the stars and the Sun, the row's length and the
  // Sun's place in it, whether stars are drawn, and the bodies (the Sun may join late).
  const float stars = optSVBackground() ? 1.f : 0.f;
  // Tilt and spin time are left out because drawBackdrop receives neither.
  return {width_,  height_, scale(), rot_x(),
          max_x(), sun_x(), stars,   static_cast<float>(objects().size())};
}

void SizeRenderer1::renderBackdrop() {
  const float s = scale();
  if (optSVBackground() && max_x() > 0) {
    // The stars follow the square roots of zoom and pan, hence their slower movement. At zoom
    // 0.25, panning from 0.5 to 15.5 shifts them by 0.5 * 0.5 * (4 - 1) = 0.75, but the row by
    // 0.25 * 15 = 3.75. The test above keeps max_x() from dividing by zero.
    const float k = std::sqrt(s) * max_x();
    const float tx = -0.5f * std::sqrt(rot_x() + 0.5f) / max_x() - 0.6f;
    const float ty = -0.6f / k - 0.25f;
    glLoadMatrixf(scaledTranslation(k, tx, ty).data());
    renderBackground();
  }
  glLoadMatrixf(scaledTranslation(s, -rot_x(), -0.6f / s).data());
  glColor4f(1, 1, 1, 1);
  for (const auto& body : objects()) {
    glTranslatef(body->position_x(), 0, 0);
    body->drawBackdrop();
    glTranslatef(-body->position_x(), 0, 0);
  }
}

void SizeRenderer1::renderBackground() {
  graphics::es1::Es1Texture* sprite = shared().cloudTexture();
  if (sprite == nullptr || backgroundStars() == 0) return;
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // glColor4f has its effect on the sprites only with lighting off; the spheres need it on again,
  // as done at the end.
  glDisable(GL_LIGHTING);
  glColor4f(1, 1, 1, 1);
  glEnable(GL_POINT_SPRITE_OES);
  glBindTexture(GL_TEXTURE_2D, sprite->name());
  glTexEnvi(GL_POINT_SPRITE_OES, GL_COORD_REPLACE_OES, GL_TRUE);
  // Distance attenuation (2 / sqrt(scale / 0.05), 0, 0): sizes divided by the root of that.
  const float attenuation = 2 / std::sqrt(scale() / 0.05f);
  graphics::es1::drawSizedPoints(backgroundStars(), backgroundRuns(), kBackgroundStarCount,
                                 1 / std::sqrt(attenuation));
  glTexEnvi(GL_POINT_SPRITE_OES, GL_COORD_REPLACE_OES, GL_FALSE);
  glDisable(GL_POINT_SPRITE_OES);
  glBindTexture(GL_TEXTURE_2D, 0);
  glEnable(GL_LIGHTING);
  glDisable(GL_BLEND);
}

}  // namespace halvorn
