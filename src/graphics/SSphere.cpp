/*
 * Draws one shared sphere mesh as an indexed triangle strip through five shader programs. The
 * static draws go to the single instance and end in one of two paths: a lit one that culls back
 * faces, and one that passes a single colour. Each path makes its program current before it sets
 * uniforms, because GL writes uniforms to the current program, then binds a vertex array, draws
 * and releases the array. The two mesh buffers serve all the draws.
 */
#include "graphics/SSphere.h"

#include "graphics/GLFunctions.h"
#include "graphics/PrimitiveMeshes.h"
#include "graphics/ShaderUse.h"

namespace halvorn::graphics {
SSphere& SSphere::shared() {
  static SSphere* sSphereSingleton = new SSphere;  // lives as long as the process, as its buffers
  return *sSphereSingleton;
}

// Uploading the indices binds and then unbinds GL_ELEMENT_ARRAY_BUFFER, which is state of whatever
// vertex array is bound at the time. The draws therefore reach shared() before bindArray binds an
// array of their own.
SSphere::SSphere()
    : vertexBufferSphere_(staticBuffer(GL_ARRAY_BUFFER, sphereVertices())),
      vertexBufferIndices_(staticBuffer(GL_ELEMENT_ARRAY_BUFFER, sphereIndices())) {}

// The callback sets the state that belongs to a vertex array: the index buffer binding and the
// attribute pointers. An array value may be shared only by programs that give their attributes
// equal locations.
void SSphere::bindArray(Array array, const SimpleShader& shader, bool withTextureCoordinates) {
  arrays_.bind(array, [&] {
    auto& f = gl();
    f.glBindBuffer(GL_ARRAY_BUFFER, vertexBufferSphere_);
    f.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, vertexBufferIndices_);
    pointAttribute(shader, "Position", 3, sizeof(MeshVertex), 0);
    // Texture coordinates start at byte 12, after three 4-byte position floats. The cube map
    // programs take a position alone.
    if (withTextureCoordinates) pointAttribute(shader, "TextureCoord", 2, sizeof(MeshVertex), 12);
  });
}

void SSphere::lit(const char* program, const gl::Matrix4& modelView, const gl::Matrix4& projection,
                  float userScale, gl::Vector3 lightPosition) {
  auto& f = gl();
  const SimpleShader& shader = useProgram(program);
  setLitUniforms(shader, modelView, projection, userScale, lightPosition);
  // Both lit programs bind the same locations, so they share one vertex array.
  f.glCullFace(GL_BACK);
  f.glEnable(GL_CULL_FACE);
  bindArray(kSphere, shader, true);
  f.glDrawElements(GL_TRIANGLE_STRIP, kSphereIndexCount, GL_UNSIGNED_SHORT, nullptr);
  arrays_.release();
  f.glDisable(GL_CULL_FACE);
}

// These programs spell their matrix uniforms with a capital M and P, unlike the lit ones, and GL
// compares names exactly. Culling stays as the caller left it.
void SSphere::colored(const char* program, Array array, const gl::Matrix4& modelView,
                      const gl::Matrix4& projection, gl::Vector4 color) {
  auto& f = gl();
  const SimpleShader& shader = useProgram(program);
  f.glUniform4f(shader.getUniform("Color"), color.x, color.y, color.z, color.w);
  setMatrixUniform(shader, "ModelViewMatrix", modelView);
  setMatrixUniform(shader, "ProjectionMatrix", projection);
  bindArray(array, shader, array == kSphereTransparent);
  f.glDrawElements(GL_TRIANGLE_STRIP, kSphereIndexCount, GL_UNSIGNED_SHORT, nullptr);
  arrays_.release();
}

// These five leave a program current and nothing more. The draws below select their own program
// again, so none depends on them.
void SSphere::useShaderSphere() { useProgram("Sphere"); }
void SSphere::useAlphaTextureShader() { useProgram("SphereAlphaTexture"); }
void SSphere::useShaderSphereTransparent() { useProgram("SphereTransparent"); }
void SSphere::useShaderCubeMapTransparent() { useProgram("CubeMapTransparent"); }
void SSphere::useShaderCubeMap() { useProgram("CubeMap"); }

void SSphere::drawWithModelViewMatrix(const gl::Matrix4& modelView, const gl::Matrix4& projection,
                                      float userScale, gl::Vector3 lightPosition) {
  shared().lit("Sphere", modelView, projection, userScale, lightPosition);
}

void SSphere::drawAlphaTextureWithModelViewMatrix(const gl::Matrix4& modelView,
                                                  const gl::Matrix4& projection, float userScale,
                                                  gl::Vector3 lightPosition) {
  shared().lit("SphereAlphaTexture", modelView, projection, userScale, lightPosition);
}

void SSphere::drawWithModelViewMatrix(const gl::Matrix4& modelView, const gl::Matrix4& projection,
                                      gl::Vector4 color) {
  shared().colored("SphereTransparent", kSphereTransparent, modelView, projection, color);
}

void SSphere::drawCubeMapTransparentWithModelViewMatrix(const gl::Matrix4& modelView,
                                                        const gl::Matrix4& projection,
                                                        gl::Vector4 color) {
  shared().colored("CubeMapTransparent", kCubeMapTransparent, modelView, projection, color);
}

void SSphere::drawCubeMapWithModelViewMatrix(const gl::Matrix4& modelView,
                                             const gl::Matrix4& projection, gl::Vector4 color) {
  shared().colored("CubeMap", kCubeMap, modelView, projection, color);
}

}  // namespace halvorn::graphics
