#pragma once

#include <QString>

#include "graphics/GLMath.h"

namespace halvorn::graphics {
class HalvornSharegroup;
class SimpleShader;
class SimpleShaderManager;
}  // namespace halvorn::graphics

namespace halvorn::universe {

// How the textured point sprites of the star and catalogue layers look: the sprite texture, the
// tint towards red (0 or 1), the opacity and the point size before the program's own scaling.
struct PointSpriteLook {
  QString texture;
  float redness = 0;
  float opacity = 1;
  float pointSize = 1;
};

// Makes one of the point-sprite programs ("ConstellationPoints" and its sky forms) current with
// its matrices and `look`, the texture bound on unit 0; the caller sets blending and draws.
const graphics::SimpleShader& usePointSprites(graphics::SimpleShaderManager& shaders,
                                              graphics::HalvornSharegroup& textures,
                                              const QString& program, const gl::Matrix4& modelView,
                                              const gl::Matrix4& projection,
                                              const PointSpriteLook& look);

}  // namespace halvorn::universe
