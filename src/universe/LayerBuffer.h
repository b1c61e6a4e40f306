#pragma once

#include <QByteArray>
#include <cstddef>
#include <initializer_list>

#include "graphics/GLMath.h"
#include "graphics/ShaderUse.h"

namespace halvorn::graphics {
class BundleFolder;
class SimpleShader;
}  // namespace halvorn::graphics

namespace halvorn::universe {

// One attribute of a vertex record: the program's name for it, its float count and byte offset.
struct VertexAttribute {
  const char* name;
  int components;
  std::size_t offset;
};

// A static array buffer and the vertex array that points one program's attributes into it, made
// in the current context and deleted with a context current (by release or by the owner going).
class LayerBuffer {
 public:
  LayerBuffer() = default;
  ~LayerBuffer() { release(); }
  LayerBuffer(const LayerBuffer&) = delete;
  LayerBuffer& operator=(const LayerBuffer&) = delete;

  // Uploads `bytes` and points `attributes` of `shader` with `stride`; with `withVertexArray`
  // false only the buffer is made (its user points the attributes at each draw).
  void fill(const graphics::SimpleShader& shader, const void* data, std::size_t bytes,
            std::size_t stride, std::initializer_list<VertexAttribute> attributes,
            bool withVertexArray = true);
  void fill(const graphics::SimpleShader& shader, const QByteArray& data, std::size_t stride,
            std::initializer_list<VertexAttribute> attributes) {
    fill(shader, data.constData(), static_cast<std::size_t>(data.size()), stride, attributes);
  }
  // Deletes both GL objects; the names go back to 0.
  void release();

  bool isMade() const { return buffer_ != 0; }
  unsigned vertexArray() const { return vertexArray_; }
  unsigned buffer() const { return buffer_; }
  void bind() const;
  static void unbind();

 private:
  unsigned vertexArray_ = 0;
  unsigned buffer_ = 0;
};

// Points `attribute` of `shader` into the bound array buffer.
void pointAttribute(const graphics::SimpleShader& shader, const VertexAttribute& attribute,
                    std::size_t stride);
using graphics::setMatrixUniform;

// A bundle data file of type "binary" read whole; empty when it is missing.
QByteArray readBundleBinary(const graphics::BundleFolder& bundle, const QString& name);
// How many whole records of `recordBytes` the data holds (a part record at the end is ignored).
inline std::size_t wholeRecords(const QByteArray& data, std::size_t recordBytes) {
  return static_cast<std::size_t>(data.size()) / recordBytes;
}

}  // namespace halvorn::universe
