/*
 * Draws one static quad with any of three programs. The static draw methods make a program
 * current, set its uniforms and then call the matching instance method, which supplies the
 * vertices. Callers with uniforms of their own can do the same in two steps, a use method first
 * and then the matching draw method. Blending, depth and texture bindings are left untouched
 * throughout.
 */
#include "graphics/SQuad.h"

#include "graphics/GLFunctions.h"
#include "graphics/PrimitiveMeshes.h"
#include "graphics/ShaderUse.h"

namespace halvorn::graphics {
namespace {

// The projection stands on the left, so a vertex goes through the model-view matrix first. The
// program has to be current already, as it is in each caller.
void setProduct(const SimpleShader& shader, const gl::Matrix4& modelView,
                const gl::Matrix4& projection) {
  setMatrixUniform(shader, "modelViewProjectionMatrix", gl::Matrix4Multiply(projection, modelView));
}

}  // namespace

SQuad& SQuad::shared() {
  static SQuad* sharedSQuad = new SQuad;  // lives as long as the process, as its buffer
  return *sharedSQuad;
}

SQuad::SQuad() : vboQuad_(staticBuffer(GL_ARRAY_BUFFER, unitQuad())) {}

// Each program has its own vertex array because attribute locations belong to a program and may
// differ between them. `array` and `shader` therefore have to be a matching pair.
void SQuad::drawWith(Array array, const SimpleShader& shader) {
  auto& f = gl();
  arrays_.bind(array, [&] {
    f.glBindBuffer(GL_ARRAY_BUFFER, vboQuad_);
    // Position fills the first 12 bytes of a vertex and the texture coordinates the remaining 8.
    pointAttribute(shader, "Position", 3, sizeof(MeshVertex), 0);
    pointAttribute(shader, "TextureCoord", 2, sizeof(MeshVertex), 12);
  });
  f.glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  arrays_.release();
}

// These three look their program up only for its attribute locations and do not make it current.
// Drawing after a different use method would pair one program's array with another program.
void SQuad::drawQuad() { drawWith(kQuad, shaderNamed("Quad")); }
void SQuad::drawQuadAlphaTexture() { drawWith(kQuadAlphaTexture, shaderNamed("QuadAlphaTexture")); }
void SQuad::drawQuadRays() { drawWith(kQuadRays, shaderNamed("QuadRays")); }

void SQuad::useShader() { useProgram("Quad"); }
void SQuad::useAlphaTextureShader() { useProgram("QuadAlphaTexture"); }
void SQuad::useShaderRays() { useProgram("QuadRays"); }

void SQuad::drawWithModelViewMatrix(const gl::Matrix4& modelView, const gl::Matrix4& projection,
                                    gl::Vector4 color, bool luminanceTexture) {
  auto& f = gl();
  const SimpleShader& shader = useProgram("Quad");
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
  const SimpleShader& shader = useProgram("QuadAlphaTexture");
  setProduct(shader, modelView, projection);
  f.glUniform4f(shader.getUniform("Color"), color.x, color.y, color.z, color.w);
  f.glUniform1i(shader.getUniform("Sampler"), 0);
  shared().drawQuadAlphaTexture();
}

// Unlike the other two programs, this one is given no colour.
void SQuad::drawRaysWithModelViewMatrix(const gl::Matrix4& modelView,
                                        const gl::Matrix4& projection) {
  const SimpleShader& shader = useProgram("QuadRays");
  setProduct(shader, modelView, projection);
  gl().glUniform1i(shader.getUniform("Sampler"), 0);
  shared().drawQuadRays();
}

}  // namespace halvorn::graphics
