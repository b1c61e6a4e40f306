/*
 * Draws an animated star as layers, back to front: halo, rays and core as billboards, then a
 * textured sphere, its flares and a last glow. The centre is taken to eye space once and the
 * billboards are built around it, while sphere and flares go through the full model view and share
 * one spin. Sizes are weighed against the user scale, so a star that is small in the view stops
 * after the core. Blending, depth writes and the depth test are switched between layers, which
 * makes their order matter.
 */
#include "graphics/SStar.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "graphics/GLFunctions.h"
#include "graphics/HalvornSharegroup.h"
#include "graphics/SQuad.h"
#include "graphics/SSphere.h"

namespace halvorn::graphics {
namespace {

constexpr double kPi = std::numbers::pi;

// A 4x4 column-major matrix in double, narrowed to float only when it goes to GL.
struct Matrix {
  // Element (row, column) is m[column * 4 + row], so the translation sits in m[12] to m[14].
  double m[16];

  static Matrix identity() { return {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}}; }
  static Matrix from(const gl::Matrix4& f) {
    Matrix r{};
    for (int i = 0; i < 16; ++i) r.m[i] = f.m[i];
    return r;
  }
  gl::Matrix4 narrow() const {
    gl::Matrix4 r;
    for (int i = 0; i < 16; ++i) r.m[i] = static_cast<float>(m[i]);
    return r;
  }
  // The right-hand factor acts on a point first, so the chains below read from right to left.
  Matrix operator*(const Matrix& b) const {
    Matrix r{};
    for (int c = 0; c < 4; ++c) {
      for (int row = 0; row < 4; ++row) {
        double s = 0;
        for (int k = 0; k < 4; ++k) s += m[k * 4 + row] * b.m[c * 4 + k];
        r.m[c * 4 + row] = s;
      }
    }
    return r;
  }
  static Matrix translation(double x, double y, double z) {
    Matrix r = identity();
    r.m[12] = x, r.m[13] = y, r.m[14] = z;
    return r;
  }
  static Matrix scale(double x, double y, double z) {
    Matrix r = identity();
    r.m[0] = x, r.m[5] = y, r.m[10] = z;
    return r;
  }
  // Takes the cosine and sine directly, which lets fixed tilts be given as constants; each pair
  // must have squares summing to 1 or the result also scales.
  static Matrix rx(double c, double s) {
    Matrix r = identity();
    r.m[5] = c, r.m[6] = s, r.m[9] = -s, r.m[10] = c;
    return r;
  }
  static Matrix ry(double c, double s) {
    Matrix r = identity();
    r.m[0] = c, r.m[2] = -s, r.m[8] = s, r.m[10] = c;
    return r;
  }
  static Matrix rz(double c, double s) {
    Matrix r = identity();
    r.m[0] = c, r.m[1] = s, r.m[4] = -s, r.m[5] = c;
    return r;
  }
  static Matrix rx(double a) { return rx(std::cos(a), std::sin(a)); }
  static Matrix rz(double a) { return rz(std::cos(a), std::sin(a)); }
  static Matrix ry(double a) { return ry(std::cos(a), std::sin(a)); }
};

// Screen-aligned billboards: placed at the eye-space centre without the model view's rotation.
gl::Matrix4 billboard(const double eye[3], const Matrix& inner) {
  return (Matrix::translation(eye[0], eye[1], eye[2]) * inner).narrow();
}

gl::Matrix4 billboard(const double eye[3], double scale) {
  return billboard(eye, Matrix::scale(scale, scale, scale));
}

}  // namespace

// The match is exact, so "G2" falls through to the last line, as does "B".
SStar::Style SStar::styleForType(const std::string& type) {
  static constexpr gl::Vector3 kBlue{124 / 255.f, 160 / 255.f, 1};
  static constexpr gl::Vector3 kYellow{1, 194 / 255.f, 91 / 255.f};
  if (type == "A") return {"O_rays_med.png", "starA_flat.png", kBlue};
  if (type == "F") return {"G_rays_med.png", "starF_flat.png", kYellow};
  if (type == "G") return {"G_rays_med.png", "starG_flat.png", kYellow};
  if (type == "K")
    return {"M_rays_med.png", "starK_flat.png", {233 / 255.f, 172 / 255.f, 132 / 255.f}};
  if (type == "M") return {"M_rays_med.png", "starM_flat.png", {1, 154 / 255.f, 71 / 255.f}};
  return {"O_rays_med.png", "starB_flat.png", kBlue};
}

// With size 0.01 and user scale 1 this gives sqrt(0.0066), about 0.08; the cap takes over once
// size reaches about 0.97 of the user scale.
float SStar::haloAlpha(float size, float userScale) {
  return static_cast<float>(std::min(std::sqrt(0.66 * size / userScale), 0.8));
}

// The rays follow the star at 5.3 times its size but keep a floor of 0.15 of the user scale,
// reached when size is below about 0.028 of it. Mode 1 ignores the size and shrinks the floor as
// the scale grows: at scale 0.1 it is 0.015 / sqrt(100) = 0.0015.
float SStar::raySize(float size, float userScale, int userMode) {
  double r = 5.3 * size;
  const double us = userScale;
  if (r < 0.15 * us || userMode == 1) r = 0.15 * us;
  if (userMode == 1) r /= std::sqrt(us / 0.001);
  return static_cast<float>(r);
}

SStar::Flare SStar::flare(const gl::Matrix4& modelView, gl::Vector3 position, float size,
                          float time, int i, double a, double b) {
  const double t = time;
  // The phase runs from 0 to 1 in about 6.7 time units, and the flares of a set are staggered by a
  // sixteenth of it.
  const double p = std::fmod(0.15 * t + i / 16.0, 1.0);
  // Opaque up to phase 0.2, then fading in a straight line: 0.5 at 0.31, zero at 0.42 and negative
  // for the rest of the cycle.
  const double alpha = p <= 0.2 ? 1.0 : 1.0 - (p - 0.2) / 0.22;
  const double s = 4 * p;
  const double q = i / 16.0;
  // The angles depend on the index and the set's factors, not on time, so each flare keeps its
  // place on the star. Flare 4 with factors 1 and 1 gets a quarter turn about x and a sixteenth of
  // a turn about z.
  const double angleA = 2 * kPi * a * q;
  const double angleB = 2 * kPi * b * q * q;
  const double angleC = a * q + b * q * q + a * b * q * q * q;
  // From the right: the quad is sized and flipped in y, twisted about y, moved out to the sphere's
  // surface, then turned to its place. The 0.3 * t spin matches the sphere's in drawAtPosition;
  // changing just one would make the flares slide over the surface.
  const Matrix m = Matrix::from(modelView) *
                   Matrix::translation(position.x, position.y, position.z) * Matrix::rz(0.3 * t) *
                   Matrix::rx(angleA) * Matrix::rz(angleB) * Matrix::translation(0, size, 0) *
                   Matrix::ry(angleC) * Matrix::scale(0.8 * s * size, -s * size, s * size);
  return {static_cast<float>(alpha), m.narrow()};
}

void SStar::drawAtPosition(gl::Vector3 position, const gl::Matrix4& modelView,
                           const gl::Matrix4& projection, const std::string& stellarType,
                           float userScale, int userMode, float size, float time) {
  auto& f = gl();
  HalvornSharegroup& textures = HalvornSharegroup::defaultSharegroup();
  const Matrix mv = Matrix::from(modelView);
  double eye[3];
  for (int row = 0; row < 3; ++row) {
    eye[row] = mv.m[row] * position.x + mv.m[4 + row] * position.y + mv.m[8 + row] * position.z +
               mv.m[12 + row];
  }
  const Style style = styleForType(stellarType);
  const double us = userScale, t = time;

  f.glEnable(GL_BLEND);
  // The billboards overlap around one centre, so they must not write depth and hide each other or
  // the sphere drawn later.
  f.glDepthMask(GL_FALSE);
  f.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  SQuad::useAlphaTextureShader();

  const float halo = haloAlpha(size, userScale);
  if (halo > 0.01f && (userMode == 0 || userMode == 3)) {
    textures.bindTexture(QStringLiteral("blob.png"));
    SQuad::drawAlphaTextureWithModelViewMatrix(billboard(eye, 133.0 * size), projection,
                                               {style.tint.x, style.tint.y, style.tint.z, halo});
  }

  const double r = raySize(size, userScale, userMode);
  // Outside mode 1 the floor in raySize keeps r above this limit for a positive scale. In mode 1
  // the rays vanish from a user scale of about 22.5, while the core is still drawn.
  if (r > 0.001 * us) {
    f.glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    SQuad::useShaderRays();
    textures.bindTexture(QString::fromLatin1(style.rays));
    const Matrix scale = Matrix::scale(r, r, r);
    // This angle swings within 6 radians either way and drives two of the ray quads, whose
    // different tilts keep them apart.
    const double phi2 = std::cos(0.05 * t) + 5 * std::sin(2 + 0.124 * kPi * t / 60);
    const Matrix rotations[4] = {
        Matrix::rz(0.05 * t + 7 * std::sin(0.07 * kPi * t / 60)),
        Matrix::rx(0.4515334, 0.8922542) * Matrix::ry(0.9709418, -0.2393157) * Matrix::rz(phi2),
        Matrix::rx(-0.5182078, 0.8552547) * Matrix::ry(0.9510565, 0.309017) * Matrix::rz(phi2),
        Matrix::ry(-0.1564344, 0.9876884) *
            Matrix::rz(std::sin(0.05 * t) + 10 * std::sin(1 + 0.1 * kPi * t / 60)),
    };
    for (const Matrix& rotation : rotations) {
      SQuad::drawRaysWithModelViewMatrix(billboard(eye, rotation * scale), projection);
    }
  }

  f.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  SQuad::useAlphaTextureShader();
  textures.bindTexture(QStringLiteral("blob.png"));
  SQuad::drawAlphaTextureWithModelViewMatrix(billboard(eye, 0.9 * r), projection,
                                             {style.tint.x, style.tint.y, style.tint.z, 1});
  f.glDisable(GL_BLEND);
  f.glDepthMask(GL_TRUE);

  // With size 0.01 the star ends here beyond a user scale of 2.66. Blending and depth writes are
  // already restored, so this exit leaves the same state as the end.
  if (us > 266.0 * size || userMode == 1) return;

  SSphere::useShaderSphereTransparent();
  textures.bindTexture(QString::fromLatin1(style.sphere));
  const Matrix sphere = mv * Matrix::translation(position.x, position.y, position.z) *
                        Matrix::rz(0.3 * t) * Matrix::scale(size, size, size);
  SSphere::drawWithModelViewMatrix(sphere.narrow(), projection, gl::Vector4{1, 1, 1, 1});

  // The sphere has just been drawn with depth writes on; the flares only test against it, so its
  // near side can cover those behind.
  f.glDepthMask(GL_FALSE);
  f.glEnable(GL_BLEND);
  f.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  SQuad::useAlphaTextureShader();
  const struct {
    const char* texture;
    double a, b;
  } sets[2] = {{"flare.png", 1, 1}, {"flare2.png", 34, 345}};
  for (const auto& set : sets) {
    // A zero result skips this set for the current draw instead of drawing with whatever texture
    // was bound before.
    if (textures.asynchronouslyBindTexture(QString::fromLatin1(set.texture)) == 0) continue;
    f.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    f.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    for (int i = 0; i < 16; ++i) {
      const Flare one = flare(modelView, position, size, time, i, set.a, set.b);
      // At a given time six or seven of the sixteen flares pass this test.
      if (one.alpha < 0) continue;
      SQuad::drawAlphaTextureWithModelViewMatrix(
          one.modelView, projection, {style.tint.x, style.tint.y, style.tint.z, one.alpha});
    }
  }

  // The glow is centred inside the sphere, so the depth test would let the sphere's front cut it
  // away.
  f.glDisable(GL_DEPTH_TEST);
  textures.bindTexture(QStringLiteral("glow.png"));
  SQuad::drawAlphaTextureWithModelViewMatrix(billboard(eye, 2.4 * size), projection,
                                             {style.tint.x, style.tint.y, style.tint.z, 1});
  f.glEnable(GL_DEPTH_TEST);
  f.glDisable(GL_BLEND);
  f.glDepthMask(GL_TRUE);
}

}  // namespace halvorn::graphics
