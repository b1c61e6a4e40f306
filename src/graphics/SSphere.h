#pragma once

#include "graphics/ContextVertexArrays.h"
#include "graphics/GLMath.h"

namespace halvorn::graphics {

class SimpleShader;

// The shared unit sphere with texture coordinates: lit with a 2-D texture, tinted, or sampling a
// cube map. Callers bind the texture on unit 0 and set blending and depth; the class draws make
// the process-wide instance at first use, in the current context of the share group.
class SSphere {
 public:
  static void useShaderSphere();
  static void useAlphaTextureShader();
  static void useShaderSphereTransparent();
  static void useShaderCubeMapTransparent();
  static void useShaderCubeMap();

  // Lit by a light at `lightPosition` (eye space); culls back faces for the draw only.
  static void drawWithModelViewMatrix(const gl::Matrix4& modelView, const gl::Matrix4& projection,
                                      float userScale, gl::Vector3 lightPosition);
  static void drawAlphaTextureWithModelViewMatrix(const gl::Matrix4& modelView,
                                                  const gl::Matrix4& projection, float userScale,
                                                  gl::Vector3 lightPosition);
  // The texture tinted by `color`.
  static void drawWithModelViewMatrix(const gl::Matrix4& modelView, const gl::Matrix4& projection,
                                      gl::Vector4 color);
  static void drawCubeMapTransparentWithModelViewMatrix(const gl::Matrix4& modelView,
                                                        const gl::Matrix4& projection,
                                                        gl::Vector4 color);
  static void drawCubeMapWithModelViewMatrix(const gl::Matrix4& modelView,
                                             const gl::Matrix4& projection, gl::Vector4 color);

  static SSphere& shared();
  const ContextVertexArrays& vertexArrays() const { return arrays_; }

 private:
  enum Array { kCubeMapTransparent, kCubeMap, kSphereTransparent, kSphere, kArrayCount };

  SSphere();
  void lit(const char* program, const gl::Matrix4& modelView, const gl::Matrix4& projection,
           float userScale, gl::Vector3 lightPosition);
  void colored(const char* program, Array array, const gl::Matrix4& modelView,
               const gl::Matrix4& projection, gl::Vector4 color);
  void bindArray(Array array, const SimpleShader& shader, bool withTextureCoordinates);

  unsigned vertexBufferSphere_ = 0;
  unsigned vertexBufferIndices_ = 0;
  ContextVertexArrays arrays_{kArrayCount};
};

}  // namespace halvorn::graphics
