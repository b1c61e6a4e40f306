/*
 * Builds a flat annulus once as a single triangle strip and draws it with two textures, blended
 * over what is already in the frame. The buffer is filled on first use, which needs a current GL
 * context.
 */
#include "graphics/SRing.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "graphics/HalvornSharegroup.h"
#include "graphics/ShaderUse.h"

namespace halvorn::graphics {

SRing& SRing::shared() {
  static SRing* sRingSingleton = new SRing;  // lives as long as the process, as its buffer
  return *sRingSingleton;
}

SRing::SRing() {
  std::vector<float> vertices;
  vertices.reserve(kVertexCount * 5);
  for (int i = 0; i < kVertexCount / 2; ++i) {
    // The 128 vertex pairs are 1/127 of a turn apart, so the last pair, at i = 127, lands on the
    // first and closes the strip.
    const double a = i * 2 * std::numbers::pi / (kVertexCount / 2 - 1);
    const float s = static_cast<float>(std::sin(a)), c = static_cast<float>(std::cos(a));
    // Inner and outer vertices alternate, as the strip needs. v stays at 0.5, so the texture
    // varies only with the radius.
    vertices.insert(vertices.end(), {-kInnerRadius * s, kInnerRadius * c, 0, 0, 0.5f});
    vertices.insert(vertices.end(), {-kOuterRadius * s, kOuterRadius * c, 0, 1, 0.5f});
  }
  vertexBufferSphere_ = staticBuffer(GL_ARRAY_BUFFER, vertices);
}

void SRing::useShader() { useProgram("Ring"); }

void SRing::drawWithModelViewMatrix(const gl::Matrix4& modelView, const gl::Matrix4& projection,
                                    float userScale, gl::Vector3 lightPosition) {
  SRing& ring = shared();
  auto& f = gl();
  const SimpleShader& shader = useProgram("Ring");
  f.glUniform1i(shader.getUniform("Sampler"), 0);
  f.glUniform1i(shader.getUniform("SamplerColor"), 1);
  // Clamping keeps filtering at u = 0 and u = 1 from mixing in the opposite edge.
  bindClampedTexture(0, QStringLiteral("rings.png"));
  bindClampedTexture(1, QStringLiteral("rings_color_shadow.png"));
  f.glActiveTexture(GL_TEXTURE0);
  f.glEnable(GL_BLEND);
  f.glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  setLitUniforms(shader, modelView, projection, userScale, lightPosition);
  ring.arrays_.bind(0, [&] {
    f.glBindBuffer(GL_ARRAY_BUFFER, ring.vertexBufferSphere_);
    // Five floats a vertex: 20 bytes, with the texture coordinates after the 12 of the position.
    pointAttribute(shader, "Position", 3, 20, 0);
    pointAttribute(shader, "TextureCoord", 2, 20, 12);
  });
  f.glDrawArrays(GL_TRIANGLE_STRIP, 0, kVertexCount);
  ring.arrays_.release();
  f.glDisable(GL_BLEND);
}

}  // namespace halvorn::graphics
