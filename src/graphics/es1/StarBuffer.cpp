/*
 * Loads star records from a file into a GL buffer and draws them as points, grouped by similar
 * size. upload derives the runs from the same bytes it sends to GL, and drawSizedPoints needs that
 * buffer and those runs together, since a run's first is a record index in the buffer.
 */
#include "graphics/es1/StarBuffer.h"

#include <GLES/gl.h>

#include <QFile>
#include <algorithm>
#include <cmath>

#include "graphics/es1/Es1Objects.h"

namespace halvorn::graphics::es1 {

int StarBuffer::wholeRecords(long long bytes, int maxRecords) {
  if (bytes <= 0 || maxRecords <= 0) return 0;
  // 100 bytes make 6 records and the last 4 bytes are ignored. The minimum is taken in 64 bits, so
  // narrowing to int cannot overflow.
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
  buffer.buffer = makeEs1Buffer();
  glBindBuffer(GL_ARRAY_BUFFER, buffer.name());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(buffer.count) * kRecordBytes,
               data.constData(), GL_DYNAMIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  buffer.runs = sizeRuns(reinterpret_cast<const float*>(data.constData()), buffer.count);
  return buffer;
}

std::vector<SizeRun> sizeRuns(const float* records, int count, float tolerance) {
  std::vector<SizeRun> runs;
  double sum = 0;
  for (int i = 0; i < count; ++i) {
    const float size = records[4 * i + 3];
    // Compared with the run's first record, not the previous one, so slow drift cannot stretch a
    // run: at tolerance 0.25, sizes 3.0, 2.9, 2.8, 2.7 give a run of three with mean 2.9, then a
    // new run.
    if (runs.empty() || std::abs(size - records[4 * runs.back().first + 3]) > tolerance) {
      if (!runs.empty()) runs.back().size = static_cast<float>(sum / runs.back().count);
      runs.push_back({i, 0, size});
      sum = 0;
    }
    ++runs.back().count;
    sum += size;
  }
  if (!runs.empty()) runs.back().size = static_cast<float>(sum / runs.back().count);
  return runs;
}

void drawSizedPoints(unsigned buffer, const std::vector<SizeRun>& runs, int maxCount,
                     float factor) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, StarBuffer::kRecordBytes, nullptr);
  for (const SizeRun& run : runs) {
    // Runs of 100 and 200 records with maxCount 150 draw 100 and then 50 points. Runs ascend by
    // first, so the loop can end at the first one beyond the limit.
    const int count = std::min(run.count, maxCount - run.first);
    if (count <= 0) break;
    glPointSize(run.size * factor);
    glDrawArrays(GL_POINTS, run.first, count);
  }
  glPointSize(1);
  glDisableClientState(GL_VERTEX_ARRAY);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

}  // namespace halvorn::graphics::es1
