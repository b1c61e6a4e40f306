#pragma once

#include <QString>
#include <cstddef>
#include <iterator>

#include "graphics/GLFunctions.h"
#include "graphics/GLMath.h"
#include "graphics/HalvornSharegroup.h"
#include "graphics/SimpleShader.h"
#include "graphics/SimpleShaderManager.h"

namespace halvorn::graphics {

// The small steps every primitive draw repeats: find or make a program current, set a matrix,
// fill a buffer, point an attribute into the bound array buffer.
inline const SimpleShader& shaderNamed(const char* name) {
  return SimpleShaderManager::getSimpleShaderWithName(QString::fromLatin1(name));
}

inline const SimpleShader& useProgram(const char* name) {
  const SimpleShader& shader = shaderNamed(name);
  gl().glUseProgram(shader.program());
  return shader;
}

inline void setMatrixUniform(const SimpleShader& shader, const char* name,
                             const gl::Matrix4& matrix) {
  gl().glUniformMatrix4fv(shader.getUniform(name), 1, GL_FALSE, matrix.m.data());
}

inline void setNormalMatrixUniform(const SimpleShader& shader, const gl::Matrix4& modelView) {
  const gl::Matrix3 normal =
      gl::Matrix4GetMatrix3(gl::Matrix4Transpose(gl::Matrix4Invert(modelView)));
  gl().glUniformMatrix3fv(shader.getUniform("normalMatrix"), 1, GL_FALSE, normal.m.data());
}

// The uniforms of the lit programs (sphere, ringed planet, rings): the light in eye space, the
// view's scale, the model-view matrix with its normal matrix, and the projection.
inline void setLitUniforms(const SimpleShader& shader, const gl::Matrix4& modelView,
                           const gl::Matrix4& projection, float userScale,
                           gl::Vector3 lightPosition) {
  auto& f = gl();
  f.glUniform3f(shader.getUniform("LightPosition"), lightPosition.x, lightPosition.y,
                lightPosition.z);
  f.glUniform1f(shader.getUniform("UserScale"), userScale);
  setNormalMatrixUniform(shader, modelView);
  setMatrixUniform(shader, "modelViewMatrix", modelView);
  setMatrixUniform(shader, "projectionMatrix", projection);
}

// A new buffer for `target` (GL_ARRAY_BUFFER or GL_ELEMENT_ARRAY_BUFFER) holding `items` for
// static drawing; the target is left unbound.
template <typename Item>
unsigned staticBuffer(GLenum target, const Item* items, std::size_t count) {
  auto& f = gl();
  GLuint buffer = 0;
  f.glGenBuffers(1, &buffer);
  f.glBindBuffer(target, buffer);
  f.glBufferData(target, static_cast<GLsizeiptr>(count * sizeof(Item)), items, GL_STATIC_DRAW);
  f.glBindBuffer(target, 0);
  return buffer;
}

template <typename Items>
unsigned staticBuffer(GLenum target, const Items& items) {
  return staticBuffer(target, std::data(items), std::size(items));
}

// A byte offset into the bound array buffer, in the pointer form GL takes it.
inline const void* bufferOffset(std::size_t offset) {
  return reinterpret_cast<const void*>(offset);
}

// Enables the attribute when the program has it (its compiler may drop an unused one); `stride`
// and `offset` in bytes.
inline void pointAttribute(const SimpleShader& shader, const char* name, int components,
                           std::size_t stride, std::size_t offset) {
  const int location = shader.getAttribute(name);
  if (location < 0) return;
  auto& f = gl();
  f.glEnableVertexAttribArray(static_cast<GLuint>(location));
  f.glVertexAttribPointer(static_cast<GLuint>(location), components, GL_FLOAT, GL_FALSE,
                          static_cast<GLsizei>(stride), bufferOffset(offset));
}

// Binds the group's texture `fileName` on texture unit `unit` with its edges clamped, so that the
// band of a ring or its shadow never wraps round; leaves that unit active.
inline void bindClampedTexture(int unit, const QString& fileName) {
  auto& f = gl();
  f.glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
  HalvornSharegroup::defaultSharegroup().bindTexture(fileName);
  f.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  f.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace halvorn::graphics
