#pragma once

#include "graphics/ContextVertexArrays.h"
#include "graphics/GLMath.h"

namespace halvorn::graphics {

class SimpleShader;

// The shared unit square facing +z: drawn with a texture and a colour, with an alpha texture, or
// with the rays program. Callers bind the texture on unit 0 and set blending and depth.
class SQuad {
 public:
  static void useShader();
  static void useAlphaTextureShader();
  static void useShaderRays();

  static void drawWithModelViewMatrix(const gl::Matrix4& modelView, const gl::Matrix4& projection,
                                      gl::Vector4 color, bool luminanceTexture);
  static void drawWithModelViewMatrix(const gl::Matrix4& modelView, const gl::Matrix4& projection);
  static void drawAlphaTextureWithModelViewMatrix(const gl::Matrix4& modelView,
                                                  const gl::Matrix4& projection, gl::Vector4 color);
  static void drawRaysWithModelViewMatrix(const gl::Matrix4& modelView,
                                          const gl::Matrix4& projection);

  static SQuad& shared();

  // The strip of four vertices with the array of each program.
  void drawQuad();
  void drawQuadAlphaTexture();
  void drawQuadRays();

 private:
  enum Array { kQuad, kQuadAlphaTexture, kQuadRays, kArrayCount };

  SQuad();
  void drawWith(Array array, const SimpleShader& shader);

  unsigned vboQuad_ = 0;
  ContextVertexArrays arrays_{kArrayCount};
};

}  // namespace halvorn::graphics
