#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "graphics/GLMath.h"

namespace halvorn::graphics {

// A vertex of the sphere and quad meshes: position and texture coordinates (20 bytes).
struct MeshVertex {
  float x, y, z, u, v;
};

// A vertex of the grid labels: position, texture coordinates in the cell and the cell's origin
// in the atlas (28 bytes).
struct GridLabelVertex {
  float x, y, z, u, v, su, sv;
};

inline constexpr int kSphereRings = 16;
inline constexpr int kSphereRingVertices = 32;
inline constexpr int kSphereIndexCount = 960;
inline constexpr int kGridLineVertexCount = 5520;
inline constexpr int kGridEquatorFirst = 1200;
inline constexpr int kGridFirstMeridianFirst = 2640;
inline constexpr int kGridCircleVertices = 240;
inline constexpr int kGridLabelVertexCount = 192;

// The unit sphere: 16 rings from the +z pole to the -z pole, 32 vertices each with a seam.
std::vector<MeshVertex> sphereVertices();
// One triangle strip over all rings.
std::vector<std::uint16_t> sphereIndices();
// The unit square in the x-y plane facing +z, in strip order.
std::array<MeshVertex, 4> unitQuad();

// Line pairs of the celestial grid: latitude circles every 15 degrees, then the meridians.
std::vector<gl::Vector3> gridLineVertices();
// The 32 grid labels, six vertices each.
std::vector<GridLabelVertex> gridLabelVertices();
// The first vertex and count of the label triangles that a grid type draws (count 0: none).
struct VertexRange {
  int first;
  int count;
};
std::vector<VertexRange> gridLabelRanges(int type);

// A label's opacity at `distance` from the origin of its model coordinates: 1 at half the
// scale, falling off symmetrically in the logarithm of the distance, at most 1.
float labelOpacity(float distance, float userScale);
// The label quad's model matrix (eye space): screen-aligned, `userScale` wide and an eighth of
// that high, its left edge a tenth of the scale right of the point, the texture's top row up.
gl::Matrix4 labelModelMatrix(const gl::Matrix4& modelView, gl::Vector3 position, float userScale);

}  // namespace halvorn::graphics
