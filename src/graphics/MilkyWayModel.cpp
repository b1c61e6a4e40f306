/*
 * Reads the star cloud's records, writes planetary systems over the first of them, and works out
 * the opacities, counts and sizes that depend on zoom and tilt. The functions keep no state, so
 * they can be called in any order on the caller's data.
 */
#include "graphics/MilkyWayModel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace halvorn::graphics {

std::vector<MilkyWayRecord> parseMilkyWayRecords(const QByteArray& bytes) {
  const auto count = static_cast<std::size_t>(bytes.size()) / kMilkyWayRecordBytes;
  std::vector<MilkyWayRecord> records(count);
  // The bundle files are little-endian, as is every machine this runs on.
  static_assert(std::endian::native == std::endian::little);
  if (count > 0) std::memcpy(records.data(), bytes.constData(), count * kMilkyWayRecordBytes);
  return records;
}

gl::Vector2 dustTexelCentre(int index) {
  const float column = static_cast<float>(index % kDustTextureSize);
  const float row = static_cast<float>(index / kDustTextureSize);
  // Half a texel is added to hit the centre: index 257 is column 1, row 1, and gives 2 * 1.5 / 256
  // - 1 = -0.98828125 on both axes.
  return {2.0f * (column + 0.5f) / kDustTextureSize - 1.0f,
          2.0f * (row + 0.5f) / kDustTextureSize - 1.0f};
}

int writeHostStarRecords(std::vector<MilkyWayRecord>& records, const std::vector<HostStar>& hosts) {
  int count = 0;
  for (const HostStar& host : hosts) {
    if (count >= static_cast<int>(records.size())) break;
    MilkyWayRecord& record = records[static_cast<std::size_t>(count)];
    record.position = host.positionKpc;
    record.pointSize = 2.0f;
    switch (host.kind) {
      case HostStarKind::SolarSystem: record.color = {1, 1, 0, 1}; break;
      case HostStarKind::Habitable: record.color = {0, 1, 0, 1}; break;
      case HostStarKind::Other: record.color = {1, 0, 0, 1}; break;
    }
    record.texCoord = dustTexelCentre(count);
    ++count;
  }
  return count;
}

float milkyWayBackgroundOpacity(const gl::Matrix4& modelView, float userScale) {
  const float faceOn = std::fabs(modelView.m[10]);
  // With a modelView free of scaling, m[10] is the cosine of the tilt: face-on gives k = 0.9, and
  // below about 0.18 k is 0. The logarithm term turns positive at a userScale near 2.09, so
  // face-on the picture is full near 6.35.
  const float k = std::clamp(1.1f * faceOn - 0.2f, 0.0f, 1.0f);
  return std::clamp(k * (std::log(1.3f * userScale) - 1.0f), 0.0f, 1.0f);
}

int hostStarDrawCount(int hostCount, float opacity) {
  if (opacity >= 1.0f) return hostCount;
  // Rounds down: 10 hosts at opacity 0.25 draw 2.
  const auto n = static_cast<int>(std::floor(static_cast<float>(hostCount) * opacity));
  return std::clamp(n, 0, hostCount);
}

float milkyWayStarSizeFactor(float userScale, bool isRetina, bool isIpad) {
  // The two curves meet at userScale 4, where both give 4; the square root limits the size below
  // that, 16 / userScale above it.
  float factor = std::min(16.0f / userScale, 8.0f / std::sqrt(userScale));
  if (isRetina) factor *= 2;
  if (isIpad) factor *= 2;
  return factor;
}

}  // namespace halvorn::graphics
