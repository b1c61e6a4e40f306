/*
 * Builds a flattened sphere once as an indexed triangle strip and draws it with its surface
 * texture on unit 0 and the ring texture on unit 1. The buffers are filled on first use, which
 * needs a current GL context. Culling is off on return, while blending and depth stay as the
 * caller set them.
 */
#include "graphics/SSaturn.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "graphics/HalvornSharegroup.h"
#include "graphics/ShaderUse.h"

namespace halvorn::graphics {
namespace {

constexpr int kRings = 31;
constexpr int kPerRing = 64;

}  // namespace

SSaturn& SSaturn::shared() {
  static SSaturn* sSaturnSingleton = new SSaturn;  // lives as long as the process, as its buffers
  return *sSaturnSingleton;
}

SSaturn::SSaturn() {
  std::vector<float> vertices;
  vertices.reserve(kVertexCount * 5);
  for (int i = 0; i < kRings; ++i) {
    const double theta = i * std::numbers::pi / (kRings - 1);
    for (int j = 0; j < kPerRing; ++j) {
      // Dividing by 63 makes the last vertex of a ring repeat the position of the first with u = 1
      // instead of 0, so the texture meets at the seam without running backwards.
      const double phi = j * 2 * std::numbers::pi / (kPerRing - 1);
      vertices.insert(vertices.end(), {static_cast<float>(-std::sin(phi) * std::sin(theta)),
                                       static_cast<float>(std::sin(theta) * std::cos(phi)),
                                       static_cast<float>(std::cos(theta) / kFlattening),
                                       static_cast<float>(phi / (2 * std::numbers::pi)),
                                       static_cast<float>(theta / std::numbers::pi)});
    }
  }
  std::vector<std::uint16_t> indices;
  indices.reserve(kIndexCount);
  // Bands join without restart indices: band 0 ends with 63, 127 and band 1 starts with 64, 128.
  // Vertices 127 and 64 share a position, so the joining triangles have no area. The loops give 30
  // * 64 * 2 = 3840 indices, which kIndexCount has to match.
  for (int i = 0; i + 1 < kRings; ++i) {
    for (int j = 0; j < kPerRing; ++j) {
      indices.push_back(static_cast<std::uint16_t>(kPerRing * i + j));
      indices.push_back(static_cast<std::uint16_t>(kPerRing * (i + 1) + j));
    }
  }
  vertexBufferSphere_ = staticBuffer(GL_ARRAY_BUFFER, vertices);
  vertexBufferIndices_ = staticBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
}

void SSaturn::useShader() { useProgram("Saturn"); }

void SSaturn::drawWithModelViewMatrix(const gl::Matrix4& modelView, const gl::Matrix4& projection,
                                      float userScale, gl::Vector3 lightPosition) {
  SSaturn& saturn = shared();
  auto& f = gl();
  const SimpleShader& shader = useProgram("Saturn");
  f.glUniform1i(shader.getUniform("Sampler"), 0);
  f.glUniform1i(shader.getUniform("SamplerRings"), 1);
  bindClampedTexture(1, QStringLiteral("rings_color_shadow.png"));
  // Unit 0 is selected before bindTexture, which takes no unit, and stays active afterwards.
  f.glActiveTexture(GL_TEXTURE0);
  HalvornSharegroup::defaultSharegroup().bindTexture(QStringLiteral("FlatSaturn.png"));
  setLitUniforms(shader, modelView, projection, userScale, lightPosition);
  f.glCullFace(GL_BACK);
  f.glEnable(GL_CULL_FACE);
  saturn.arrays_.bind(0, [&] {
    f.glBindBuffer(GL_ARRAY_BUFFER, saturn.vertexBufferSphere_);
    f.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, saturn.vertexBufferIndices_);
    pointAttribute(shader, "Position", 3, 20, 0);
    pointAttribute(shader, "TextureCoord", 2, 20, 12);
  });
  f.glDrawElements(GL_TRIANGLE_STRIP, kIndexCount, GL_UNSIGNED_SHORT, nullptr);
  saturn.arrays_.release();
  f.glDisable(GL_CULL_FACE);
}

}  // namespace halvorn::graphics
