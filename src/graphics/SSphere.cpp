#include "graphics/SSphere.h"

#include "graphics/GLFunctions.h"
#include "graphics/PrimitiveMeshes.h"
#include "graphics/ShaderUse.h"
#include "graphics/SimpleShaderManager.h"

namespace halvorn::graphics {
namespace {

const SimpleShader& use(const char* name) {
  const SimpleShader& shader =
      SimpleShaderManager::getSimpleShaderWithName(QString::fromLatin1(name));
  gl().glUseProgram(shader.program());
  return shader;
}

void setMatrix(const SimpleShader& shader, const char* name, const gl::Matrix4& matrix) {
  gl().glUniformMatrix4fv(shader.getUniform(name), 1, GL_FALSE, matrix.m.data());
}

}  // namespace

SSphere& SSphere::shared() {
  static SSphere* sSphereSingleton = new SSphere;  // lives as long as the process, as its buffers
  return *sSphereSingleton;
}

SSphere::SSphere() {
  auto& f = gl();
  const std::vector<MeshVertex> vertices = sphereVertices();
  const std::vector<std::uint16_t> indices = sphereIndices();
  f.glGenBuffers(1, &vertexBufferSphere_);
  f.glBindBuffer(GL_ARRAY_BUFFER, vertexBufferSphere_);
  f.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), GL_STATIC_DRAW);
  f.glBindBuffer(GL_ARRAY_BUFFER, 0);
  f.glGenBuffers(1, &vertexBufferIndices_);
  f.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, vertexBufferIndices_);
  f.glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
  f.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void SSphere::bindArray(Array array, const SimpleShader& shader, bool withTextureCoordinates) {
  arrays_.bind(array, [&] {
    auto& f = gl();
    f.glBindBuffer(GL_ARRAY_BUFFER, vertexBufferSphere_);
    f.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, vertexBufferIndices_);
    const int position = shader.getAttribute("Position");
    if (position >= 0) {
      f.glEnableVertexAttribArray(static_cast<GLuint>(position));
      f.glVertexAttribPointer(static_cast<GLuint>(position), 3, GL_FLOAT, GL_FALSE,
                              sizeof(MeshVertex), bufferOffset(0));
    }
    const int coordinates = shader.getAttribute("TextureCoord");
    if (withTextureCoordinates && coordinates >= 0) {
      f.glEnableVertexAttribArray(static_cast<GLuint>(coordinates));
      f.glVertexAttribPointer(static_cast<GLuint>(coordinates), 2, GL_FLOAT, GL_FALSE,
                              sizeof(MeshVertex), bufferOffset(12));
    }
  });
}

void SSphere::lit(const char* program, const gl::Matrix4& modelView, const gl::Matrix4& projection,
                  float userScale, gl::Vector3 lightPosition) {
  auto& f = gl();
  const SimpleShader& shader = use(program);
  const gl::Matrix3 normal =
      gl::Matrix4GetMatrix3(gl::Matrix4Transpose(gl::Matrix4Invert(modelView)));
  f.glUniform3f(shader.getUniform("LightPosition"), lightPosition.x, lightPosition.y,
                lightPosition.z);
  f.glUniform1f(shader.getUniform("UserScale"), userScale);
  f.glUniformMatrix3fv(shader.getUniform("normalMatrix"), 1, GL_FALSE, normal.m.data());
  setMatrix(shader, "modelViewMatrix", modelView);
  setMatrix(shader, "projectionMatrix", projection);
  // Both lit programs bind the same locations, so they share one vertex array.
  f.glCullFace(GL_BACK);
  f.glEnable(GL_CULL_FACE);
  bindArray(kSphere, shader, true);
  f.glDrawElements(GL_TRIANGLE_STRIP, kSphereIndexCount, GL_UNSIGNED_SHORT, nullptr);
  arrays_.release();
  f.glDisable(GL_CULL_FACE);
}

void SSphere::colored(const char* program, Array array, const gl::Matrix4& modelView,
                      const gl::Matrix4& projection, gl::Vector4 color) {
  auto& f = gl();
  const SimpleShader& shader = use(program);
  f.glUniform4f(shader.getUniform("Color"), color.x, color.y, color.z, color.w);
  setMatrix(shader, "ModelViewMatrix", modelView);
  setMatrix(shader, "ProjectionMatrix", projection);
  bindArray(array, shader, array == kSphereTransparent);
  f.glDrawElements(GL_TRIANGLE_STRIP, kSphereIndexCount, GL_UNSIGNED_SHORT, nullptr);
  arrays_.release();
}

void SSphere::useShaderSphere() { use("Sphere"); }
void SSphere::useAlphaTextureShader() { use("SphereAlphaTexture"); }
void SSphere::useShaderSphereTransparent() { use("SphereTransparent"); }
void SSphere::useShaderCubeMapTransparent() { use("CubeMapTransparent"); }
void SSphere::useShaderCubeMap() { use("CubeMap"); }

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
