#pragma once

#include "graphics/ContextVertexArrays.h"
#include "graphics/GLMath.h"

namespace halvorn::graphics {

class HalvornSharegroup;

// The celestial grid on the unit sphere (latitudes and meridians every 15 degrees, the equator
// and the first meridian drawn twice) with one of three label sets from "gridatlas.png":
// type 0 latitudes and rising hours, 1 latitudes and falling hours, 2 the four horizon points.
class SGrid {
 public:
  // `matrix` is the whole transform of the unit sphere.
  static void drawWithModelViewMatrix(const gl::Matrix4& matrix, gl::Vector4 color, int type);

  static SGrid& shared();
  void setTextures(HalvornSharegroup* textures) { textures_ = textures; }
  void draw(const gl::Matrix4& matrix, gl::Vector4 color, int type);

 private:
  enum Array { kGrid, kGridLabel, kArrayCount };

  SGrid();

  HalvornSharegroup* textures_ = nullptr;
  unsigned vboGrid_ = 0;
  unsigned vboGridLabel_ = 0;
  ContextVertexArrays arrays_{kArrayCount};
};

}  // namespace halvorn::graphics
