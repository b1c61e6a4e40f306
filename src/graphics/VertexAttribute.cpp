/*
 * Resolves an attribute by name and describes its floats to GL, which remembers the array buffer
 * bound at that moment, so the buffer must be bound before the call.
 */
#include "graphics/VertexAttribute.h"

#include "graphics/GLFunctions.h"
#include "graphics/SimpleShader.h"

namespace halvorn::graphics {

void pointFloatAttribute(const SimpleShader& shader, const char* name, int components,
                         std::size_t stride, std::size_t offset) {
  const int location = shader.getAttribute(name);
  // A negative location must stop here: cast to GLuint it would become a huge index.
  if (location < 0) return;
  auto& f = gl();
  f.glEnableVertexAttribArray(static_cast<GLuint>(location));
  f.glVertexAttribPointer(static_cast<GLuint>(location), components, GL_FLOAT, GL_FALSE,
                          static_cast<GLsizei>(stride), bufferOffset(offset));
}

}  // namespace halvorn::graphics
