#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "graphics/GLObject.h"

namespace halvorn::graphics::es1 {

// A textured unit sphere in GL buffers, drawn as one triangle strip with client-state arrays;
// the position of each vertex is also its normal. Made with its context current; deleted in it.
class OpenGLSphere {
 public:
  enum class Mapping {
    Sky,      // the whole texture over the sphere, u falling with the azimuth
    Horizon,  // a band of the texture round the equator, its edge rows repeated towards the poles
  };

  struct Vertex {
    float x, y, z, u, v;
  };

  // Vertices and strip indices of a sphere; the vertex count must stay within 65536.
  struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<std::uint16_t> indices;
  };
  static Mesh makeMesh(int stacks, int slices, Mapping mapping);
  // The point of the unit sphere at texture coordinates (u, v) of the sky mapping.
  static std::array<float, 3> skyPoint(float u, float v);

  OpenGLSphere(int stacks, int slices, Mapping mapping = Mapping::Sky);

  // Draws with the texture the caller bound (wrapping set to repeat); texturing, lighting,
  // blending, culling and the matrices are the caller's.
  void draw() const;

  unsigned vertexCount() const { return vertexCount_; }
  unsigned indicesCount() const { return indicesCount_; }

 private:
  GLBuffer verticesHandle_;
  GLBuffer indicesHandle_;
  unsigned vertexCount_ = 0;
  unsigned indicesCount_ = 0;
};

}  // namespace halvorn::graphics::es1
