/*
 * Makes a point-sprite program ready to draw with: first the program, then its matrices, texture
 * and look. The order matters because glUniform calls act on the program in use. The shader is
 * returned so that the caller can go on to set it up further without a second lookup.
 */
#include "universe/PointSprites.h"

#include "graphics/HalvornSharegroup.h"
#include "graphics/ShaderUse.h"
#include "graphics/SimpleShaderManager.h"

namespace halvorn::universe {

const graphics::SimpleShader& usePointSprites(graphics::SimpleShaderManager& shaders,
                                              graphics::HalvornSharegroup& textures,
                                              const QString& program, const gl::Matrix4& modelView,
                                              const gl::Matrix4& projection,
                                              const PointSpriteLook& look) {
  auto& f = graphics::gl();
  const graphics::SimpleShader& shader = shaders.shaderWithName(program);
  f.glUseProgram(shader.program());
  graphics::setMatrixUniform(shader, "modelViewMatrix", modelView);
  graphics::setMatrixUniform(shader, "projectionMatrix", projection);
  // A sampler uniform takes the number of a texture unit, not a texture name.
  f.glUniform1i(shader.getUniform("Sampler"), 0);
  textures.bindTexture(look.texture);
  f.glUniform1f(shader.getUniform("Redness"), look.redness);
  f.glUniform1f(shader.getUniform("OpacityPreMultiply"), look.opacity);
  f.glUniform1f(shader.getUniform("pointSizePreMultiply"), look.pointSize);
  return shader;
}

}  // namespace halvorn::universe
