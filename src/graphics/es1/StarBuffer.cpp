#include "graphics/es1/StarBuffer.h"

#include <GLES/gl.h>

#include <QFile>
#include <algorithm>

namespace halvorn::graphics::es1 {

int StarBuffer::wholeRecords(long long bytes, int maxRecords) {
  if (bytes <= 0 || maxRecords <= 0) return 0;
  return static_cast<int>(std::min<long long>(bytes / kRecordBytes, maxRecords));
}

StarBuffer StarBuffer::upload(const QString& path, int maxRecords) {
  StarBuffer buffer;
  if (path.isEmpty()) return buffer;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return buffer;
  const QByteArray data = file.read(static_cast<qint64>(maxRecords) * kRecordBytes);
  buffer.count = wholeRecords(data.size(), maxRecords);
  if (buffer.count == 0) return buffer;
  glGenBuffers(1, &buffer.name);
  glBindBuffer(GL_ARRAY_BUFFER, buffer.name);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(buffer.count) * kRecordBytes,
               data.constData(), GL_DYNAMIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  return buffer;
}

}  // namespace halvorn::graphics::es1
