#pragma once

#include <QString>
#include <vector>

#include "graphics/GLObject.h"

namespace halvorn::graphics::es1 {

// Consecutive records of about one point size, drawn with one glPointSize: the fixed-function
// pipeline here ignores a point-size array once distance attenuation is set, so the sizes are
// applied run by run (star files list their stars by brightness, so their runs are few).
struct SizeRun {
  int first = 0;
  int count = 0;
  float size = 0;
};

// Runs of `count` records (x, y, z, size) whose sizes stay within `tolerance` of the run's first.
std::vector<SizeRun> sizeRuns(const float* records, int count, float tolerance = 0.25f);

// Draws at most `maxCount` points of the bound-to-be `buffer` as sprites of their run's size
// times `factor`, with the texture and colour the caller set. Leaves no buffer bound.
void drawSizedPoints(unsigned buffer, const std::vector<SizeRun>& runs, int maxCount, float factor);

// A GL buffer of star records (x, y, z, point size: four little-endian float32, 16 bytes) read
// from a bundle file, as the night sky and the size comparison draw them.
struct StarBuffer {
  static constexpr int kRecordBytes = 16;

  GLBuffer buffer;
  // Whole records in the buffer: never more than the file holds, so a draw of `count` points
  // reads nothing outside it.
  int count = 0;
  std::vector<SizeRun> runs;

  unsigned name() const { return buffer.name(); }

  // The records a file of `bytes` bytes holds, at most `maxRecords`.
  static int wholeRecords(long long bytes, int maxRecords);

  // Reads at most `maxRecords` records of the file at `path` into a new buffer (dynamic-draw
  // usage) and leaves it unbound; nothing for a missing, unreadable or too short file. Needs a
  // current context.
  static StarBuffer upload(const QString& path, int maxRecords);
};

}  // namespace halvorn::graphics::es1
