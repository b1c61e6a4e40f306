#pragma once

#include <QString>

namespace halvorn::graphics::es1 {

// A GL buffer of star records (x, y, z, point size: four little-endian float32, 16 bytes) read
// from a bundle file, as the night sky and the size comparison draw them.
struct StarBuffer {
  static constexpr int kRecordBytes = 16;

  unsigned name = 0;
  // Whole records in the buffer: never more than the file holds, so a draw of `count` points
  // reads nothing outside it.
  int count = 0;

  // The records a file of `bytes` bytes holds, at most `maxRecords`.
  static int wholeRecords(long long bytes, int maxRecords);

  // Reads at most `maxRecords` records of the file at `path` into a new buffer (dynamic-draw
  // usage) and leaves it unbound; nothing for a missing, unreadable or too short file. Needs a
  // current context.
  static StarBuffer upload(const QString& path, int maxRecords);
};

}  // namespace halvorn::graphics::es1
