// One frame of the night sky: the orientation, then the passes in their fixed order.

#include <GLES/gl.h>
#include <GLES/glext.h>

#include <cmath>
#include <numbers>

#include "browser/fixedfunction/EAGLSkyView.h"
#include "browser/fixedfunction/KeplerField.h"
#include "browser/fixedfunction/NightSkyRules.h"
#include "browser/fixedfunction/PlanetSkyViewController.h"
#include "graphics/es1/Es1Texture.h"
#include "graphics/es1/GLSharedContextWrapper.h"
#include "graphics/es1/OpenGLSphere.h"
#include "platform/MotionSource.h"

namespace halvorn {
namespace {

constexpr float kDegreesPerRadian = static_cast<float>(180 / std::numbers::pi);

// Draws `texture` as a label (its quad from the origin), when it exists.
void drawLabel(const graphics::es1::Es1Texture* texture) {
  if (texture != nullptr) texture->draw();
}

}  // namespace

// Puts the fixed-function state back to a known start before the passes. scale_ must already hold
// this frame's zoom, as the frustum is worked out from it here.
void EAGLSkyView::setupView(QSize pixels) {
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_LIGHTING);
  const float w = static_cast<float>(pixels.width());
  const float h = static_cast<float>(pixels.height());
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // Half the width of the near plane at distance 0.1. At scale 1 the view spans 2 x 30 = 60
  // degrees across; at scale 2 the tangent halves to 0.289, about 32 degrees in all. The height
  // follows from h / w, so the sky is not stretched.
  const float a = 0.1f * std::tan(std::numbers::pi_v<float> / 6) / scale_;
  glFrustumf(-a, a, -a * h / w, a * h / w, 0.1f, 1000);
  glViewport(0, 0, pixels.width(), pixels.height());
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // The circles, constellations, Kepler field and cross hand glVertexPointer addresses in client
  // memory; with a buffer bound they would be read as offsets into it.
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
}

// On success userQuaternion_ is overwritten with the device's orientation, which drawFrame then
// uses alone as the model-view rotation. On false it stays as it was, and drawFrame combines it
// with the system's ra_ and dec_ instead.
bool EAGLSkyView::applyVirtualReality() {
  if (!virtualRealityApplies()) return false;
  const DeviceMotion motion = motion_->deviceMotion();
  const Attitude& attitude = motion.attitude;
  // One angle of exactly 0 is enough to refuse the sample, and the frame then falls back to the
  // user's own orientation.
  if (attitude.roll == 0 || attitude.pitch == 0 || attitude.yaw == 0) return false;
  const AttitudeQuaternion& a = motion.quaternion;
  userQuaternion_ =
      nightsky::virtualReality({static_cast<float>(a.x), static_cast<float>(a.y),
                                static_cast<float>(a.z), static_cast<float>(a.w)},
                               static_cast<graphics::InterfaceOrientation>(orientation_), place(),
                               sky::localSiderealTime(getMST(), longitude_));
  return true;
}

bool EAGLSkyView::drawFrame(QSize pixels) {
  // Pixels per point of this frame, taken from the target and not from the screen, so points keep
  // their proportion in a snapshot too: 750 pixels for a width of 375 give 2. The max keeps a view
  // of no width from dividing by zero.
  contentScale_ = static_cast<float>(pixels.width()) / std::max(1, width());
  // Must come before setupView, which divides by scale_. Without a controller the value from
  // setScale stays in force.
  if (skyViewController() != nullptr) scale_ = 1 / skyViewController()->userScale();
  setupView(pixels);
  // Buffers are made or exchanged here because the context is sure to be current during a frame.
  if (!planetsBuilt_) buildPlanetsBuffer();
  if (options_.optSVShowMoreStars != optSVShowMoreStarsCached_) reloadStars();

  virtualReality_ = applyVirtualReality();
  // Kept in a member since drawArrow projects the system's direction with it and reloads it after
  // drawing in eye space.
  modelView_ = virtualReality_ ? gl::Matrix4MakeWithQuaternion(userQuaternion_)
                               : nightsky::userModelView(userQuaternion_, ra_, dec_);
  glLoadMatrixf(modelView_.m.data());

  // Blending makes the order matter, as later passes lie over earlier ones. Each pass must leave
  // the model-view matrix as it found it, because the next one starts from it.
  if (options_.optSVShowMilkyWay) drawMilkyWay();
  if (options_.optSVShowGridEquatorial) drawGridEquatorial();
  if (fullscreen_ && (options_.optSVShowHorizon || options_.optSVShowGridHorizontal)) {
    drawHorizontal();
  }
  if (fullscreen_ && options_.optSVShowArrow) drawArrow();
  drawStars();
  if (fullscreen_ && options_.optSVShowAllPlanets) drawAllPlanets();
  if (options_.optSVShowConst) drawConst();
  if (options_.optSVShowKeplerFOV) drawKeplerFOV();
  drawCross();
  return true;
}

// Callers treat the circle as a unit circle in the xy plane around the origin and shape it through
// the matrix. GL_LINE_LOOP joins the last vertex to the first, so the arrays hold no repeated end
// point.
void EAGLSkyView::drawCircle(bool highRes) const {
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0,
                  highRes ? circleVertexArrayHighRes_.data() : circleVertexArray_.data());
  glDrawArrays(GL_LINE_LOOP, 0, highRes ? 128 : 16);
  glDisableClientState(GL_VERTEX_ARRAY);
}

void EAGLSkyView::drawMilkyWay() {
  graphics::es1::Es1Texture* milkyWay = shared_.sc_texture_milkyway();
  if (milkyWay == nullptr) return;
  glEnable(GL_TEXTURE_2D);
  glColor4f(1, 1, 1, 0.7f);
  glBindTexture(GL_TEXTURE_2D, milkyWay->name());
  glPushMatrix();
  // The texture is in galactic coordinates.
  glMultMatrixf(gl::Matrix4MakeWithQuaternion(sky::galacticToNightSky()).m.data());
  openGLSphere_->draw();
  glPopMatrix();
  glBindTexture(GL_TEXTURE_2D, 0);
  glDisable(GL_TEXTURE_2D);
}

// Nine pairs of parallels (the equator twice) and 13 meridians, in the current frame; the
// caller sets the parallels' colour, `meridians` that of the meridians.
void EAGLSkyView::drawParallelsAndMeridians(const float (&meridians)[4]) {
  // Steps of 10 degrees from 0 to 80. For i = 3, phi is 30 degrees: the circle shrinks to radius
  // 0.866 at z = 0.5, then moves down by 2 x 0.5 to its twin at z = -0.5. The z scale stays 1 so
  // that this second shift is not shrunk.
  for (int i = 0; i <= 8; ++i) {
    const float phi = static_cast<float>(i) / 9 * std::numbers::pi_v<float> / 2;
    glPushMatrix();
    glTranslatef(0, 0, std::sin(phi));
    glScalef(std::cos(phi), std::cos(phi), 1);
    drawCircle(true);
    glTranslatef(0, 0, -2 * std::sin(phi));
    drawCircle(true);
    glPopMatrix();
  }
  glColor4f(meridians[0], meridians[1], meridians[2], meridians[3]);
  // The turn about x stands the circle upright through both poles, so each one gives two meridians
  // half a turn apart: i = 1 covers 105 and 285 degrees. At i = 12 the circle falls on that of i =
  // 0 again.
  for (int i = 0; i <= 12; ++i) {
    glPushMatrix();
    glRotatef(15.f * i + 90, 0, 0, 1);
    glRotatef(90, 1, 0, 0);
    drawCircle(true);
    glPopMatrix();
  }
}

void EAGLSkyView::drawGridEquatorial() {
  glColor4f(0, 0.7f, 1, 0.5f);
  drawParallelsAndMeridians({0, 1, 1, 0.5f});
  if (!fullscreen_) return;
  glEnable(GL_TEXTURE_2D);
  glColor4f(0, 0.7f, 1, 0.7f);
  // Label i sits at 90 - 10 i degrees above the xy plane: i = 3 at +60, i = 17 at -80. The vector
  // must hold 18 entries in full screen, and the one for right ascension 24; a null entry is
  // merely skipped.
  for (int i = 0; i < 18; ++i) {
    glPushMatrix();
    glRotatef(90.f - 10.f * i, 1, 0, 0);
    glTranslatef(0, 1, 0);
    // Lays the quad across the line of sight; without this turn it would be seen edge-on from the
    // centre.
    glRotatef(90, 1, 0, 0);
    glScalef(1.f / 30, 1.f / 30, 1.f / 30);
    drawLabel(textureLabelDec_[static_cast<std::size_t>(i)].get());
    glPopMatrix();
  }
  glColor4f(0, 1, 1, 0.7f);
  for (int i = 0; i < 24; ++i) {
    glPushMatrix();
    glRotatef(15.f * i, 0, 0, 1);
    glTranslatef(0, 1, 0);
    glRotatef(90, 1, 0, 0);
    glScalef(1.f / 30, 1.f / 30, 1.f / 30);
    drawLabel(textureLabelRa_[static_cast<std::size_t>(i)].get());
    glPopMatrix();
  }
  glDisable(GL_TEXTURE_2D);
}

void EAGLSkyView::drawHorizontal() {
  if (!place().known()) return;
  glPushMatrix();
  // Into the observer's frame: x to the north point, y to the west point, z to the zenith.
  const gl::Quaternion toHorizon =
      nightsky::horizonFrame(place(), sky::localSiderealTime(getMST(), longitude_));
  // The vertices that follow are given in the observer's frame and must end up in the sky's frame,
  // hence the inverse.
  glMultMatrixf(gl::Matrix4MakeWithQuaternion(gl::QuaternionInvert(toHorizon)).m.data());
  if (options_.optSVShowHorizon && textureLandscape_ && openGLSphereHorizon_) {
    glEnable(GL_TEXTURE_2D);
    glColor4f(0, 1, 0.7f, 0.7f);
    glBindTexture(GL_TEXTURE_2D, textureLandscape_->name());
    // The half turn about x flips y and z for the ground only; the inner push and pop keep it away
    // from the grid drawn next.
    glPushMatrix();
    glRotatef(180, 1, 0, 0);
    openGLSphereHorizon_->draw();
    glPopMatrix();
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
  }
  if (options_.optSVShowGridHorizontal) drawGridHorizontal();
  glPopMatrix();
}

void EAGLSkyView::drawGridHorizontal() {
  glColor4f(0, 1, 0.8f, 0.5f);
  drawParallelsAndMeridians({0, 0.8f, 0.7f, 0.6f});
  glEnable(GL_TEXTURE_2D);
  glColor4f(0, 1, 0.7f, 0.7f);
  for (int i = 0; i < 18; ++i) {
    // No label of 0 degrees on the horizon.
    if (i == 8) continue;
    glPushMatrix();
    glRotatef(-90, 0, 0, 1);
    glRotatef(-10.f * i - 100, 1, 0, 0);
    glTranslatef(0, 1, 0);
    glRotatef(-90, 1, 0, 0);
    // These labels face the centre from the opposite side to the equatorial ones, so x is negated;
    // otherwise their text would read mirrored.
    glScalef(-1.f / 30, 1.f / 30, 1.f / 30);
    drawLabel(textureLabelDec_[static_cast<std::size_t>(17 - i)].get());
    glPopMatrix();
  }
  for (int i = 0; i < 24; ++i) {
    if (textureLabelAz_.empty()) break;
    glPushMatrix();
    // With x north and y west, entry n lands at azimuth 15 n: i = 0 lies 15 degrees west of north,
    // azimuth 345, and takes entry 23; i = 23 comes round to north with entry 0.
    glRotatef(15.f * i - 75, 0, 0, 1);
    glTranslatef(0, 1, 0);
    glRotatef(90, 1, 0, 0);
    glScalef(1.f / 30, 1.f / 30, 1.f / 30);
    drawLabel(textureLabelAz_[static_cast<std::size_t>(23 - i)].get());
    glPopMatrix();
  }
  glDisable(GL_TEXTURE_2D);
}

void EAGLSkyView::drawArrow() {
  if (!textureArrow_) return;
  const gl::Vector3 d = sky::nightSkyDirection(ra_, dec_);
  // The zero w makes this a pure direction, and e.x and e.y tell which way on the screen the
  // system lies.
  const gl::Vector4 e = gl::Matrix4MultiplyVector4(modelView_, {d.x, d.y, d.z, 0});
  // A system straight to the right gives 0 + 180 = 180 degrees, one straight above 90 + 180 = 270.
  const float theta = std::atan2(e.y, e.x) * kDegreesPerRadian + 180;
  glLoadIdentity();
  glEnable(GL_TEXTURE_2D);
  glColor4f(1, 0.5f, 0.5f, nightsky::arrowAlpha(e.z));
  glRotatef(theta, 0, 0, 1);
  glTranslatef(0, 0, -1);
  // Dividing by scale_ cancels the zoom, which narrows the frustum by the same factor, so the
  // arrow keeps its size on the screen.
  glScalef(0.2f / scale_, 0.2f / scale_, 0.2f / scale_);
  textureArrow_->drawAtCenter();
  glDisable(GL_TEXTURE_2D);
  // Undoes the glLoadIdentity above; the stars and all later passes would otherwise be drawn in
  // eye space.
  glLoadMatrixf(modelView_.m.data());
}

void EAGLSkyView::drawStars() {
  graphics::es1::Es1Texture* sprite = shared_.cloudTexture();
  const bool reduced = skyviewstarnum_ == kReducedStars;
  const unsigned buffer = reduced ? shared_.sc_buffer_starssmall() : buffer_starslarge_.name();
  // The shared stars may not be loaded yet right after launch: skip the pass until they are.
  if (sprite == nullptr || buffer == 0) return;
  glColor4f(1, 1, 1, nightsky::starAlpha(options_.optSVStarOpacity, scale_, skyviewstarnum_));
  glEnable(GL_POINT_SPRITE_OES);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, sprite->name());
  glTexEnvi(GL_POINT_SPRITE_OES, GL_COORD_REPLACE_OES, GL_TRUE);
  // Drawn size: the stored size times c sqrt(star size).
  const float factor = contentScale_ * std::sqrt(options_.optSVStarSize);
  graphics::es1::drawSizedPoints(buffer,
                                 reduced ? shared_.starsSmallRuns() : buffer_starslarge_.runs,
                                 skyviewstarnum_, factor);
  // The replacement of texture coordinates is lasting state, so it is switched off again with the
  // rest before ordinary textured quads are drawn.
  glTexEnvi(GL_POINT_SPRITE_OES, GL_COORD_REPLACE_OES, GL_FALSE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_POINT_SPRITE_OES);
}

void EAGLSkyView::drawAllPlanets() {
  graphics::es1::Es1Texture* sprite = shared_.cloudTexture();
  if (sprite == nullptr || !buffer_planets_.isMade()) return;
  // At opacity 1 the alpha is 0.75 for scale 1 and reaches 1 at scale 2; GL clamps anything above.
  glColor4f(1, 0, 0, options_.optSVStarOpacity * (0.25f * scale_ + 0.5f));
  glEnable(GL_POINT_SPRITE_OES);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, sprite->name());
  glTexEnvi(GL_POINT_SPRITE_OES, GL_COORD_REPLACE_OES, GL_TRUE);
  // One run covers all planets with the same stored size: 9 becomes 18 pixels at two pixels a
  // point and star size 1.
  const std::vector<graphics::es1::SizeRun> runs{{0, buffer_planets_N_, 9.0f}};
  graphics::es1::drawSizedPoints(buffer_planets_.name(), runs, buffer_planets_N_,
                                 contentScale_ * std::sqrt(options_.optSVStarSize));
  glTexEnvi(GL_POINT_SPRITE_OES, GL_COORD_REPLACE_OES, GL_FALSE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_POINT_SPRITE_OES);
}

// A segment takes 24 bytes, two vertices of three floats each: 60 bytes hold 2 whole segments, so
// 4 vertices are drawn.
void EAGLSkyView::drawConst() {
  // Whole segments only: a file cut short draws what it holds.
  const int vertices = static_cast<int>(constData_.size() / 24) * 2;
  if (vertices == 0) return;
  glColor4f(1, 1, 1, 0.4f);
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, constData_.constData());
  glDrawArrays(GL_LINES, 0, vertices);
  glDisableClientState(GL_VERTEX_ARRAY);
}

void EAGLSkyView::drawKeplerFOV() {
  const std::vector<float>& table = keplerFieldTable();
  glColor4f(0.6f, 0.6f, 0.6f, 0.9f);
  // The table's points are stored turned by 180 degrees about z, and this turns them back. The
  // second half turn below completes the circle, so drawCross finds its matrix unchanged.
  glRotatef(180, 0, 0, 1);
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, table.data());
  glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(table.size() / 3));
  glDisableClientState(GL_VERTEX_ARRAY);
  glRotatef(180, 0, 0, 1);
}

void EAGLSkyView::drawCross() {
  const gl::Vector3 d = sky::nightSkyDirection(ra_, dec_);
  // Moves the origin to the system's direction on the unit sphere and lays the local xy plane
  // across the line of sight, with y towards celestial north and z back to the viewer.
  const auto enterFrame = [&] {
    glTranslatef(d.x, d.y, d.z);
    glRotatef(dec_ * kDegreesPerRadian + 90, std::cos(ra_), std::sin(ra_), 0);
    glRotatef(ra_ * kDegreesPerRadian, 0, 0, 1);
  };
  glColor4f(1, 0, 0, 0.8f);
  if (texturePlanetName_) {
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glPushMatrix();
    enterFrame();
    // Local -z leads away from the viewer, so the name hangs at about twice the distance of the
    // cross and a little north of it.
    glTranslatef(0, 0.28f, -1);
    texturePlanetName_->drawAtCenter();
    glPopMatrix();
    glDisable(GL_TEXTURE_2D);
  }
  glPushMatrix();
  enterFrame();
  glScalef(0.1f, 0.1f, 0.1f);
  const float arms[] = {-1.1f, 0, 0, 1.1f, 0, 0, 0, -1.1f, 0, 0, 1.1f, 0};
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, arms);
  glDrawArrays(GL_LINES, 0, 4);
  glDisableClientState(GL_VERTEX_ARRAY);
  drawCircle(true);
  // Scales multiply up, giving rings of radius 0.1, 0.05 and 0.025, while the arms reach out to
  // 0.11.
  glScalef(0.5f, 0.5f, 0.5f);
  drawCircle(true);
  glScalef(0.5f, 0.5f, 0.5f);
  drawCircle(true);
  glPopMatrix();
}

}  // namespace halvorn
