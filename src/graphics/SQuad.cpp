#include "graphics/SQuad.h"

#include "graphics/GLFunctions.h"
#include "graphics/PrimitiveMeshes.h"
#include "graphics/ShaderUse.h"
#include "graphics/SimpleShaderManager.h"

namespace halvorn::graphics {
namespace {

const SimpleShader& shaderNamed(const char* name) {
  return SimpleShaderManager::getSimpleShaderWithName(QString::fromLatin1(name));
}

const SimpleShader& use(const char* name) {
  const SimpleShader& shader = shaderNamed(name);
  gl().glUseProgram(shader.program());
  return shader;
}

void setProduct(const SimpleShader& shader, const gl::Matrix4& modelView,
                const gl::Matrix4& projection) {
  const gl::Matrix4 product = gl::Matrix4Multiply(projection, modelView);
  gl().glUniformMatrix4fv(shader.getUniform("modelViewProjectionMatrix"), 1, GL_FALSE,
                          product.m.data());
}

}  // namespace

SQuad& SQuad::shared() {
  static SQuad* sharedSQuad = new SQuad;  // lives as long as the process, as its buffer
  return *sharedSQuad;
}

SQuad::SQuad() {
  auto& f = gl();
  const auto quad = unitQuad();
  f.glGenBuffers(1, &vboQuad_);
  f.glBindBuffer(GL_ARRAY_BUFFER, vboQuad_);
  f.glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad.data(), GL_STATIC_DRAW);
  f.glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void SQuad::drawWith(Array array, const SimpleShader& shader) {
  auto& f = gl();
  arrays_.bind(array, [&] {
    f.glBindBuffer(GL_ARRAY_BUFFER, vboQuad_);
    for (const auto& [name, size, offset] :
         {std::tuple{"Position", 3, 0}, std::tuple{"TextureCoord", 2, 12}}) {
      const int location = shader.getAttribute(name);
      if (location < 0) continue;
      f.glEnableVertexAttribArray(static_cast<GLuint>(location));
      f.glVertexAttribPointer(static_cast<GLuint>(location), size, GL_FLOAT, GL_FALSE,
                              sizeof(MeshVertex), bufferOffset(static_cast<std::size_t>(offset)));
    }
  });
  f.glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  arrays_.release();
}

void SQuad::drawQuad() { drawWith(kQuad, shaderNamed("Quad")); }
void SQuad::drawQuadAlphaTexture() { drawWith(kQuadAlphaTexture, shaderNamed("QuadAlphaTexture")); }
void SQuad::drawQuadRays() { drawWith(kQuadRays, shaderNamed("QuadRays")); }

void SQuad::useShader() { use("Quad"); }
void SQuad::useAlphaTextureShader() { use("QuadAlphaTexture"); }
void SQuad::useShaderRays() { use("QuadRays"); }

void SQuad::drawWithModelViewMatrix(const gl::Matrix4& modelView, const gl::Matrix4& projection,
                                    gl::Vector4 color, bool luminanceTexture) {
  auto& f = gl();
  const SimpleShader& shader = use("Quad");
  setProduct(shader, modelView, projection);
  f.glUniform4f(shader.getUniform("Color"), color.x, color.y, color.z, color.w);
  f.glUniform1i(shader.getUniform("Sampler"), 0);
  f.glUniform1i(shader.getUniform("LuminanceTexture"), luminanceTexture ? 1 : 0);
  shared().drawQuad();
}

void SQuad::drawWithModelViewMatrix(const gl::Matrix4& modelView, const gl::Matrix4& projection) {
  drawWithModelViewMatrix(modelView, projection, {1, 1, 1, 1}, false);
}

void SQuad::drawAlphaTextureWithModelViewMatrix(const gl::Matrix4& modelView,
                                                const gl::Matrix4& projection, gl::Vector4 color) {
  auto& f = gl();
  const SimpleShader& shader = use("QuadAlphaTexture");
  setProduct(shader, modelView, projection);
  f.glUniform4f(shader.getUniform("Color"), color.x, color.y, color.z, color.w);
  f.glUniform1i(shader.getUniform("Sampler"), 0);
  shared().drawQuadAlphaTexture();
}

void SQuad::drawRaysWithModelViewMatrix(const gl::Matrix4& modelView,
                                        const gl::Matrix4& projection) {
  const SimpleShader& shader = use("QuadRays");
  setProduct(shader, modelView, projection);
  gl().glUniform1i(shader.getUniform("Sampler"), 0);
  shared().drawQuadRays();
}

}  // namespace halvorn::graphics
