#pragma once

#include <QString>
#include <cstddef>

#include "graphics/GLFunctions.h"
#include "graphics/GLMath.h"
#include "graphics/HalvornSharegroup.h"
#include "graphics/SimpleShader.h"
#include "graphics/SimpleShaderManager.h"

namespace halvorn::graphics {

// The small steps every primitive draw repeats: make a program current, set a matrix, point an
// attribute into the bound array buffer.
inline const SimpleShader& useProgram(const char* name) {
  const SimpleShader& shader =
      SimpleShaderManager::getSimpleShaderWithName(QString::fromLatin1(name));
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
