#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "graphics/ContextVertexArrays.h"
#include "graphics/GLMath.h"

namespace halvorn::graphics {

// The Earth: a finely tessellated globe with day, night and cloud cube maps inside a translucent
// atmosphere shell.
class SEarth {
 public:
  // A triangle mesh on the unit sphere.
  struct Mesh {
    std::vector<std::array<std::uint16_t, 3>> faces;
    std::vector<gl::Vector3> vertices;
  };

  static constexpr int kVertexCount = 5112;
  static constexpr int kTriangleCount = 5120;

  // The icosahedron the globe is subdivided from.
  static Mesh icosahedron();
  // Every face split into four; each face gets its own three midpoints.
  static Mesh subdivide(const Mesh& mesh);

  // Leaves culling and blending off and depth writes on.
  static void drawEarthWithModelViewMatrix(const gl::Matrix4& modelView,
                                           const gl::Matrix4& projection, gl::Vector3 lightPosition,
                                           float userScale);

  static SEarth& shared();

 private:
  enum Array { kEarth, kAtmosphere, kArrayCount };
  SEarth();
  void drawAtmosphere(const gl::Matrix4& modelView, const gl::Matrix4& projection,
                      gl::Vector3 lightPosition, float userScale, unsigned culledFace);

  unsigned vertexBufferSphere_ = 0;
  unsigned vertexBufferIndices_ = 0;
  ContextVertexArrays arrays_{kArrayCount};
};

}  // namespace halvorn::graphics
