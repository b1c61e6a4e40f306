#pragma once

#include "graphics/ContextVertexArrays.h"
#include "graphics/GLMath.h"

namespace halvorn::graphics {

// The oblate ringed planet: a unit sphere flattened along z, whose surface receives the shadow of
// its rings through the ring texture.
class SSaturn {
 public:
  static constexpr int kVertexCount = 1984;
  static constexpr int kIndexCount = 3840;
  static constexpr float kFlattening = 1.09796f;

  static void useShader();
  // Culls back faces for the draw and leaves culling off.
  static void drawWithModelViewMatrix(const gl::Matrix4& modelView, const gl::Matrix4& projection,
                                      float userScale, gl::Vector3 lightPosition);

  static SSaturn& shared();

 private:
  SSaturn();
  unsigned vertexBufferSphere_ = 0;
  unsigned vertexBufferIndices_ = 0;
  ContextVertexArrays arrays_{1};
};

}  // namespace halvorn::graphics
