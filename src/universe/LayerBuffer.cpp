/*
 * Uploads vertex data into a static GL buffer and, when asked, records in a vertex array how one
 * program reads it. The same object can be filled again, and a layer can test isMade to see
 * whether an upload is due. A small reader for bundle files supplies the bytes.
 */
#include "universe/LayerBuffer.h"

#include <QFile>

#include "graphics/Bundle.h"
#include "graphics/GLFunctions.h"
#include "graphics/SimpleShader.h"

namespace halvorn::universe {

void pointAttribute(const graphics::SimpleShader& shader, const VertexAttribute& attribute,
                    std::size_t stride) {
  graphics::pointAttribute(shader, attribute.name, attribute.components, stride, attribute.offset);
}

void LayerBuffer::fill(const graphics::SimpleShader& shader, const void* data, std::size_t bytes,
                       std::size_t stride, std::initializer_list<VertexAttribute> attributes,
                       bool withVertexArray) {
  // Drops the names of an earlier fill, which the two glGen calls below would otherwise overwrite
  // and leak.
  release();
  auto& f = graphics::gl();
  if (withVertexArray) {
    f.glGenVertexArrays(1, &vertexArray_);
    f.glBindVertexArray(vertexArray_);
  }
  f.glUseProgram(shader.program());
  f.glGenBuffers(1, &buffer_);
  f.glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // With zero bytes no data pointer is passed on, yet the buffer has its name, so isMade holds for
  // an empty layer too.
  f.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), bytes > 0 ? data : nullptr,
                 GL_STATIC_DRAW);
  if (withVertexArray) {
    // Each attribute pointer refers to the array buffer bound at this moment, so the buffer must
    // stay bound until the loop ends.
    for (const VertexAttribute& attribute : attributes) pointAttribute(shader, attribute, stride);
    f.glBindVertexArray(0);
  }
  f.glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void LayerBuffer::release() {
  if (vertexArray_ == 0 && buffer_ == 0) return;
  // Nothing can be deleted without a current context (the layers go with theirs current).
  if (QOpenGLContext::currentContext() != nullptr) {
    auto& f = graphics::gl();
    if (vertexArray_ != 0) f.glDeleteVertexArrays(1, &vertexArray_);
    if (buffer_ != 0) f.glDeleteBuffers(1, &buffer_);
  }
  vertexArray_ = buffer_ = 0;
}

void LayerBuffer::bind() const { graphics::gl().glBindVertexArray(vertexArray_); }

void LayerBuffer::unbind() { graphics::gl().glBindVertexArray(0); }

QByteArray readBundleBinary(const graphics::BundleFolder& bundle, const QString& name) {
  // A file the bundle lacks has no path: nothing to open.
  const QString path = bundle.pathForResource(name, QStringLiteral("binary"));
  if (path.isEmpty()) return {};
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

}  // namespace halvorn::universe
