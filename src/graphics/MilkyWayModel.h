#pragma once

#include <QByteArray>
#include <cstdint>
#include <vector>

#include "catalogue/GalacticFrame.h"
#include "graphics/GLMath.h"

namespace halvorn::graphics {

// One star of the Milky Way cloud as stored in "milkyway0.binary": ten little-endian floats,
// 40 bytes, no header.
struct MilkyWayRecord {
  gl::Vector3 position;  // kiloparsecs, galactic centre at the origin, Sun at (0, -8.3, 0)
  float pointSize = 0;   // before the layer's size factor
  gl::Vector4 color;     // r, g, b, a
  gl::Vector2 texCoord;  // the star's texel of the dust texture, as its centre in clip coordinates
};
static_assert(sizeof(MilkyWayRecord) == 40, "the vertex buffer is the file's bytes");

inline constexpr int kMilkyWayRecordBytes = 40;
inline constexpr int kDustTextureSize = 256;
inline constexpr float kSunDistanceKpc = GalacticFrame::kSunFromCentreKpc;

// The whole records in `bytes`; a trailing part record is ignored.
std::vector<MilkyWayRecord> parseMilkyWayRecords(const QByteArray& bytes);

// The dust texel of record `index`, as its centre in clip coordinates.
gl::Vector2 dustTexelCentre(int index);

enum class HostStarKind { SolarSystem, Habitable, Other };

// A planetary system of the catalogue selection placed in the galaxy.
struct HostStar {
  gl::Vector3 positionKpc;
  HostStarKind kind = HostStarKind::Other;
};

// Writes the host stars over the first records (as many as there are records) and returns how
// many were written.
int writeHostStarRecords(std::vector<MilkyWayRecord>& records, const std::vector<HostStar>& hosts);

// The picture under the stars fades in as the camera moves away and as the galaxy turns face-on.
float milkyWayBackgroundOpacity(const gl::Matrix4& modelView, float userScale);

// The share of host stars drawn for a fade-in opacity.
int hostStarDrawCount(int hostCount, float opacity);

// The size factor of the cloud's stars at a zoom scale.
float milkyWayStarSizeFactor(float userScale, bool isRetina, bool isIpad);

}  // namespace halvorn::graphics
