/*
 * Uploads vertex bytes into a static array buffer and, on request, records one program's attribute
 * pointers in a vertex array. The GL context must be current throughout, and fill leaves the
 * shader's program in use.
 */
#include "graphics/LayerBuffer.h"

#include "graphics/GLFunctions.h"
#include "graphics/ShaderUse.h"
#include "graphics/SimpleShader.h"

namespace halvorn::graphics {

void pointAttribute(const SimpleShader& shader, const VertexAttribute& attribute,
                    std::size_t stride) {
  pointAttribute(shader, attribute.name, attribute.components, stride, attribute.offset);
}

void LayerBuffer::fill(const SimpleShader& shader, const void* data, std::size_t bytes,
                       std::size_t stride, std::initializer_list<VertexAttribute> attributes,
                       bool withVertexArray) {
  // A refill starts from fresh objects, so names taken from an earlier fill no longer hold.
  release();
  auto& f = gl();
  if (withVertexArray) {
    vertexArray_ = GLVertexArray::make();
    f.glBindVertexArray(vertexArray_.name());
  }
  f.glUseProgram(shader.program());
  buffer_ = GLBuffer::make();
  f.glBindBuffer(GL_ARRAY_BUFFER, buffer_.name());
  f.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), bytes > 0 ? data : nullptr,
                 GL_STATIC_DRAW);
  if (withVertexArray) {
    // The buffer must still be bound here: each pointer records the array buffer bound at that
    // moment.
    for (const VertexAttribute& attribute : attributes) pointAttribute(shader, attribute, stride);
    f.glBindVertexArray(0);
  }
  f.glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void LayerBuffer::release() {
  vertexArray_.reset();
  buffer_.reset();
}

// After a fill without a vertex array the name is 0, so the attributes must be pointed by hand.
void LayerBuffer::bind() const { gl().glBindVertexArray(vertexArray_.name()); }

void LayerBuffer::unbind() { gl().glBindVertexArray(0); }

}  // namespace halvorn::graphics
