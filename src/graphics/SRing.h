#pragma once

#include "graphics/ContextVertexArrays.h"
#include "graphics/GLMath.h"

namespace halvorn::graphics {

// The flat ring system of a ringed planet, in the body's x-y plane, in units of the body's
// radius: an annulus from 1.27953 to 2.4108737 radii, u running across it from the inner edge.
class SRing {
 public:
  static constexpr int kVertexCount = 256;
  static constexpr float kInnerRadius = 1.27953f;
  static constexpr float kOuterRadius = 2.4108737f;

  static void useShader();
  // Premultiplied-alpha blending for the draw only; culling and depth are left as they are.
  static void drawWithModelViewMatrix(const gl::Matrix4& modelView, const gl::Matrix4& projection,
                                      float userScale, gl::Vector3 lightPosition);

  static SRing& shared();

 private:
  SRing();
  unsigned vertexBufferSphere_ = 0;
  ContextVertexArrays arrays_{1};
};

}  // namespace halvorn::graphics
