#pragma once

#include <QString>

#include "graphics/ContextVertexArrays.h"
#include "graphics/GLMath.h"

namespace halvorn::graphics {

class HalvornSharegroup;

// Text labels beside 3-D points: a screen-aligned quad with the label texture of the text, to
// the right of the point, and a short leader line from the point to it. The label texture
// comes from the share group's label cache; while it is loading nothing is drawn.
class SLabel {
 public:
  // Faded by the point's distance; labels at opacity below 0.01 are not drawn.
  static void drawWithModelViewMatrix(const gl::Matrix4& modelView, const gl::Matrix4& projection,
                                      float userScale, const QString& label, gl::Vector3 position);
  static void drawWithModelViewMatrix(const gl::Matrix4& modelView, const gl::Matrix4& projection,
                                      float userScale, const QString& label, gl::Vector3 position,
                                      float opacity);
  // The label texture on the unit quad with `matrix` as the whole transform, no leader line.
  static void drawText(const QString& text, const gl::Matrix4& matrix, gl::Vector4 color);

  static SLabel& shared();
  void setTextures(HalvornSharegroup* textures) { textures_ = textures; }

 private:
  enum Array { kQuad, kLine, kArrayCount };

  SLabel();
  // Blending on, the texture bound: false (blending off again) when the texture is not ready.
  bool beginQuad(const QString& text);
  void drawQuad(const gl::Matrix4& matrix, gl::Vector4 color);

  HalvornSharegroup* textures_ = nullptr;
  unsigned vboQuad_ = 0;
  unsigned vboLine_ = 0;
  ContextVertexArrays arrays_{kArrayCount};
};

}  // namespace halvorn::graphics
