#pragma once

#include <QByteArray>
#include <cstddef>
#include <initializer_list>

#include "graphics/GLObject.h"

namespace halvorn::graphics {

class SimpleShader;

// One attribute of a vertex record: the program's name for it, its float count and byte offset.
struct VertexAttribute {
  const char* name;
  int components;
  std::size_t offset;
};

// A static array buffer and the vertex array that points one program's attributes into it, made
// in the current context and deleted in that context (by release or by the owner going).
class LayerBuffer {
 public:
  // Uploads `bytes` and points `attributes` of `shader` with `stride`; with `withVertexArray`
  // false only the buffer is made (its user points the attributes at each draw).
  void fill(const SimpleShader& shader, const void* data, std::size_t bytes, std::size_t stride,
            std::initializer_list<VertexAttribute> attributes, bool withVertexArray = true);
  void fill(const SimpleShader& shader, const QByteArray& data, std::size_t stride,
            std::initializer_list<VertexAttribute> attributes) {
    fill(shader, data.constData(), static_cast<std::size_t>(data.size()), stride, attributes);
  }
  // Deletes both GL objects; the names go back to 0.
  void release();

  bool isMade() const { return buffer_.isMade(); }
  unsigned vertexArray() const { return vertexArray_.name(); }
  unsigned buffer() const { return buffer_.name(); }
  void bind() const;
  static void unbind();

 private:
  // The vertex array first: it goes before the buffer it points into.
  GLBuffer buffer_;
  GLVertexArray vertexArray_;
};

// Points `attribute` of `shader` into the bound array buffer.
void pointAttribute(const SimpleShader& shader, const VertexAttribute& attribute,
                    std::size_t stride);

}  // namespace halvorn::graphics
