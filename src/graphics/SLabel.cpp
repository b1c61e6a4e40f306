/*
 * Draws a text texture on a quad, either beside a 3-D point with a leader line or under a matrix
 * given by the caller. Both paths go through beginQuad, which sets up blending, program and
 * texture, and then drawQuad, which relies on that setup. When beginQuad succeeds its caller has
 * to switch blending off after the last draw.
 */
#include "graphics/SLabel.h"

#include "graphics/GLFunctions.h"
#include "graphics/HalvornSharegroup.h"
#include "graphics/PrimitiveMeshes.h"
#include "graphics/ShaderUse.h"

namespace halvorn::graphics {
namespace {

// Two end points in the quad's own model coordinates, so the quad's matrix serves the line too.
// One unit of x is the label's width, so the line spans 0.1 of the scale, the gap between the
// point and the quad.
constexpr float kLeaderLine[] = {-0.6f, -0.1f, 0, -0.5f, 0, 0};
constexpr float kMinimumOpacity = 0.01f;

}  // namespace

SLabel& SLabel::shared() {
  static SLabel* sharedSLabel = new SLabel;  // lives as long as the process, as its buffers
  return *sharedSLabel;
}

SLabel::SLabel()
    : vboQuad_(staticBuffer(GL_ARRAY_BUFFER, unitQuad())),
      vboLine_(staticBuffer(GL_ARRAY_BUFFER, kLeaderLine)) {}

bool SLabel::beginQuad(const QString& text) {
  auto& f = gl();
  f.glEnable(GL_BLEND);
  f.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  useProgram("QuadAlphaTexture");
  HalvornSharegroup& textures =
      textures_ != nullptr ? *textures_ : HalvornSharegroup::defaultSharegroup();
  // A result of 0 means there is no texture to draw yet. Blending is undone here because callers
  // return at once on false.
  if (textures.bindTextureForLabel(text) == 0) {
    f.glDisable(GL_BLEND);
    return false;
  }
  return true;
}

void SLabel::drawQuad(const gl::Matrix4& matrix, gl::Vector4 color) {
  auto& f = gl();
  // Only looks the program up; the uniforms below reach it because beginQuad has made it current.
  const SimpleShader& shader = shaderNamed("QuadAlphaTexture");
  setMatrixUniform(shader, "modelViewProjectionMatrix", matrix);
  f.glUniform4f(shader.getUniform("Color"), color.x, color.y, color.z, color.w);
  f.glUniform1i(shader.getUniform("Sampler"), 0);
  arrays_.bind(kQuad, [&] {
    f.glBindBuffer(GL_ARRAY_BUFFER, vboQuad_);
    pointAttribute(shader, "Position", 3, sizeof(MeshVertex), 0);
    pointAttribute(shader, "TextureCoord", 2, sizeof(MeshVertex), 12);
  });
  f.glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  arrays_.release();
  f.glBindTexture(GL_TEXTURE_2D, 0);
}

void SLabel::drawWithModelViewMatrix(const gl::Matrix4& modelView, const gl::Matrix4& projection,
                                     float userScale, const QString& label, gl::Vector3 position) {
  const float opacity = labelOpacity(gl::Vector3Length(position), userScale);
  // Returning here also saves the texture lookup for labels too faint to see. The overload with an
  // explicit opacity has no such limit.
  if (opacity < kMinimumOpacity) return;
  drawWithModelViewMatrix(modelView, projection, userScale, label, position, opacity);
}

void SLabel::drawWithModelViewMatrix(const gl::Matrix4& modelView, const gl::Matrix4& projection,
                                     float userScale, const QString& label, gl::Vector3 position,
                                     float opacity) {
  SLabel& self = shared();
  if (!self.beginQuad(label)) return;
  const gl::Matrix4 matrix =
      gl::Matrix4Multiply(projection, labelModelMatrix(modelView, position, userScale));
  const gl::Vector4 color{1, 1, 1, opacity};
  self.drawQuad(matrix, color);

  auto& f = gl();
  const SimpleShader& line = useProgram("LineForLabel");
  // Blending is still on from beginQuad, so the line fades with the same opacity as the text.
  setMatrixUniform(line, "modelViewProjectionMatrix", matrix);
  f.glUniform4f(line.getUniform("Color"), color.x, color.y, color.z, color.w);
  self.arrays_.bind(kLine, [&] {
    f.glBindBuffer(GL_ARRAY_BUFFER, self.vboLine_);
    pointAttribute(line, "Position", 3, 12, 0);
  });
  f.glDrawArrays(GL_LINES, 0, 2);
  self.arrays_.release();
  f.glDisable(GL_BLEND);
}

void SLabel::drawText(const QString& text, const gl::Matrix4& matrix, gl::Vector4 color) {
  SLabel& self = shared();
  if (!self.beginQuad(text)) return;
  self.drawQuad(matrix, color);
  gl().glDisable(GL_BLEND);
}

}  // namespace halvorn::graphics
