/*
 * Builds a latitude-longitude sphere on the CPU, uploads it once to static buffers and draws it
 * with the ES 1 client-state arrays. The constructor keeps the buffers and counts made from
 * makeMesh's result, and draw reuses them without the mesh. skyPoint inverts the sky texture
 * formulas of makeMesh, so the two have to change together.
 */
#include "graphics/es1/OpenGLSphere.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "graphics/es1/Es1Objects.h"

namespace halvorn::graphics::es1 {

OpenGLSphere::Mesh OpenGLSphere::makeMesh(int stacks, int slices, Mapping mapping) {
  Mesh mesh;
  // One column more than slices: the first and last columns coincide in space but differ by 1 in
  // u, so the last slice does not run the texture backwards.
  const int ring = slices + 1;
  mesh.vertices.resize(static_cast<std::size_t>(stacks + 1) * ring);
  const double thetaStep = std::numbers::pi / stacks;
  const double phiStep = 2 * std::numbers::pi / slices;
  for (int i = 0; i <= stacks; ++i) {
    const auto theta = static_cast<float>(i * thetaStep);
    for (int j = 0; j <= slices; ++j) {
      const auto phi = static_cast<float>(j * phiStep);
      Vertex& vertex = mesh.vertices[static_cast<std::size_t>(i) * ring + j];
      vertex.x = -std::sin(phi) * std::sin(theta);
      vertex.y = std::sin(theta) * std::cos(phi);
      vertex.z = std::cos(theta);
      const float azimuth = phi / (2 * std::numbers::pi_v<float>);
      const float polar = theta / std::numbers::pi_v<float>;
      if (mapping == Mapping::Sky) {
        vertex.u = 1 - azimuth;
        vertex.v = 1 - polar;
      } else {
        // The texture's left edge at azimuth 247.5 degrees; its middle row on the equator and
        // its rows 0.1 and 0.9 nine degrees below and above it.
        vertex.u = azimuth + 1 + 0.0625f + 0.25f;
        // Polar 0.52 gives 0.5 - 0.16 = 0.34; from 0.55 down to the south pole the clamp holds
        // 0.1.
        vertex.v = std::clamp(0.5f - 8 * (polar - 0.5f), 0.1f, 0.9f);
      }
    }
  }
  mesh.indices.reserve(static_cast<std::size_t>(2) * stacks * ring);
  // A row ends and the next begins on the same seam point, so the triangles joining them have
  // practically no area and need no extra indices. Each row adds an even number of indices, which
  // keeps the winding counter-clockwise seen from outside.
  for (int i = 0; i < stacks; ++i) {
    for (int j = 0; j <= slices; ++j) {
      mesh.indices.push_back(static_cast<std::uint16_t>(i * ring + j));
      mesh.indices.push_back(static_cast<std::uint16_t>((i + 1) * ring + j));
    }
  }
  return mesh;
}

// For example, (0.75, 0.5) gives phi = theta = pi / 2, which is (-1, 0, 0) up to rounding.
std::array<float, 3> OpenGLSphere::skyPoint(float u, float v) {
  // As the mesh: azimuth phi = 2 pi (1 - u), polar angle theta = pi (1 - v).
  const double phi = 2 * std::numbers::pi * (1 - u);
  const double theta = std::numbers::pi * (1 - v);
  return {static_cast<float>(-std::sin(phi) * std::sin(theta)),
          static_cast<float>(std::sin(theta) * std::cos(phi)), static_cast<float>(std::cos(theta))};
}

OpenGLSphere::OpenGLSphere(int stacks, int slices, Mapping mapping) {
  const Mesh mesh = makeMesh(stacks, slices, mapping);
  vertexCount_ = static_cast<unsigned>(mesh.vertices.size());
  indicesCount_ = static_cast<unsigned>(mesh.indices.size());
  verticesHandle_ = makeEs1Buffer();
  glBindBuffer(GL_ARRAY_BUFFER, verticesHandle_.name());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCount_ * sizeof(Vertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  indicesHandle_ = makeEs1Buffer();
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indicesHandle_.name());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indicesCount_ * 2),
               mesh.indices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void OpenGLSphere::draw() const {
  // Stored in the bound texture, so it outlasts this draw. The horizon mapping depends on it, as
  // its u runs from 1.3125 to 2.3125.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glBindBuffer(GL_ARRAY_BUFFER, verticesHandle_.name());
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  constexpr GLsizei stride = sizeof(Vertex);
  // With a buffer bound, the pointer arguments are byte offsets into it, so the bind has to come
  // first.
  glVertexPointer(3, GL_FLOAT, stride, nullptr);
  glNormalPointer(GL_FLOAT, stride, nullptr);
  glTexCoordPointer(2, GL_FLOAT, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indicesHandle_.name());
  glDrawElements(GL_TRIANGLE_STRIP, static_cast<GLsizei>(indicesCount_), GL_UNSIGNED_SHORT,
                 nullptr);
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

}  // namespace halvorn::graphics::es1
