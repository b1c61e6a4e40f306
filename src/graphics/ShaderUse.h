#pragma once

#include <QString>
#include <cstddef>

#include "graphics/GLFunctions.h"
#include "graphics/GLMath.h"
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

// Enables the attribute when the program has it; `stride` and `offset` in bytes.
inline void pointAttribute(const SimpleShader& shader, const char* name, int components, int stride,
                           std::size_t offset) {
  const int location = shader.getAttribute(name);
  if (location < 0) return;
  auto& f = gl();
  f.glEnableVertexAttribArray(static_cast<GLuint>(location));
  f.glVertexAttribPointer(static_cast<GLuint>(location), components, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));
}

}  // namespace halvorn::graphics
