/*
 * Draws the grid lines and their labels from two static buffers, filled when the shared instance
 * is first used with a GL context current. Lines and labels each have their own program and vertex
 * array, but one matrix and one blending setup serve both. Blending is off again on return.
 */
#include "graphics/SGrid.h"

#include <cmath>

#include "graphics/GLFunctions.h"
#include "graphics/HalvornSharegroup.h"
#include "graphics/PrimitiveMeshes.h"
#include "graphics/ShaderUse.h"

namespace halvorn::graphics {
SGrid& SGrid::shared() {
  static SGrid* sGridSingleton = new SGrid;  // lives as long as the process, as its buffers
  return *sGridSingleton;
}

SGrid::SGrid()
    : vboGrid_(staticBuffer(GL_ARRAY_BUFFER, gridLineVertices())),
      vboGridLabel_(staticBuffer(GL_ARRAY_BUFFER, gridLabelVertices())) {}

void SGrid::drawWithModelViewMatrix(const gl::Matrix4& matrix, gl::Vector4 color, int type) {
  shared().draw(matrix, color, type);
}

void SGrid::draw(const gl::Matrix4& matrix, gl::Vector4 color, int type) {
  auto& f = gl();
  f.glEnable(GL_BLEND);
  f.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  const SimpleShader& lines = useProgram("LineForLabel");
  setMatrixUniform(lines, "modelViewProjectionMatrix", matrix);
  f.glUniform4f(lines.getUniform("Color"), color.x, color.y, color.z, color.w);
  arrays_.bind(kGrid, [&] {
    f.glBindBuffer(GL_ARRAY_BUFFER, vboGrid_);
    pointAttribute(lines, "Position", 3, 12, 0);
  });
  // The latitude circles take 11 * 240 = 2640 vertices, the equator being the sixth, from 1200.
  // The two extra draws blend over the first pass: where both reach a pixel, an alpha of 0.5
  // covers 1 - 0.5 * 0.5 = 0.75.
  f.glDrawArrays(GL_LINES, 0, kGridLineVertexCount);
  f.glDrawArrays(GL_LINES, kGridEquatorFirst, kGridCircleVertices);
  f.glDrawArrays(GL_LINES, kGridFirstMeridianFirst, kGridCircleVertices);

  const SimpleShader& labels = useProgram("GridLabel");
  setMatrixUniform(labels, "ModelViewProjectionMatrix", matrix);
  // The square root keeps labels stronger than faint lines: 0.25 becomes 0.5. The test keeps a
  // negative alpha out of the root, which would give NaN.
  const float labelAlpha = color.w > 0 ? std::sqrt(color.w) : 0.0f;
  f.glUniform4f(labels.getUniform("Color"), color.x, color.y, color.z, labelAlpha);
  // One atlas cell is an eighth of the texture wide and a sixteenth high.
  f.glUniform2f(labels.getUniform("TextureAtlasScale"), 0.125f, 0.0625f);
  f.glUniform1i(labels.getUniform("Sampler"), 0);
  HalvornSharegroup& textures =
      textures_ != nullptr ? *textures_ : HalvornSharegroup::defaultSharegroup();
  textures.bindTexture(QStringLiteral("gridatlas.png"));
  arrays_.bind(kGridLabel, [&] {
    f.glBindBuffer(GL_ARRAY_BUFFER, vboGridLabel_);
    constexpr int stride = sizeof(GridLabelVertex);
    pointAttribute(labels, "Position", 3, stride, 0);
    pointAttribute(labels, "TextureCoord", 2, stride, 12);
    pointAttribute(labels, "TextureAtlasShift", 2, stride, 20);
  });
  // The ranges share the program, texture and array bound above; an empty list draws no labels.
  for (const VertexRange& range : gridLabelRanges(type)) {
    f.glDrawArrays(GL_TRIANGLES, range.first, range.count);
  }
  arrays_.release();
  f.glDisable(GL_BLEND);
}

}  // namespace halvorn::graphics
