#include "browser/fixedfunction/KeplerField.h"

#include <cmath>
#include <numbers>

#include "graphics/SkyFrames.h"

namespace halvorn {
namespace {

constexpr double kDegree = std::numbers::pi / 180;
// The field's centre.
constexpr double kCentreRa = 290.6667 * kDegree;
constexpr double kCentreDec = 44.5 * kDegree;
// Degrees on the focal plane. A channel is 1100 columns by 1024 rows of 3.98 arc seconds; the
// two CCDs of a module lie side by side across their rows, each split into two channels along
// its columns. The module pitch, the gap between a module's CCDs and the roll (from celestial
// north towards east) are fitted so that the outlines span the field's published extent (right
// ascension 279.6 to 301.9 degrees, declination +36.5 to +52.5) and every Kepler system of the
// catalogue lies on a channel.
constexpr double kChannelWidth = 1100 * 3.98 / 3600;
constexpr double kChannelHeight = 1024 * 3.98 / 3600;
constexpr double kModulePitch = 2.86;
constexpr double kCcdGap = 0.05;
constexpr double kRollDegrees = 33;
constexpr int kModulesAcross = 5;

std::vector<float> makeTable() {
  const gl::Vector3 centre = sky::nightSkyDirection(kCentreRa, kCentreDec);
  // East (rising right ascension) and north on the tangent plane at the centre.
  const gl::Vector3 east = {static_cast<float>(-std::cos(kCentreRa)),
                            static_cast<float>(-std::sin(kCentreRa)), 0};
  const gl::Vector3 north = gl::Vector3CrossProduct(centre, east);
  const double c = std::cos(kRollDegrees * kDegree);
  const double s = std::sin(kRollDegrees * kDegree);
  const auto onSky = [&](double u, double v) {
    // The focal plane's (u, v) degrees turned by the roll onto the tangent plane, then seen
    // from the centre of the sphere (gnomonic).
    const double xi = c * u - s * v;
    const double eta = s * u + c * v;
    const gl::Vector3 point = gl::Vector3Add(
        centre, gl::Vector3Add(
                    gl::Vector3MultiplyScalar(east, static_cast<float>(std::tan(xi * kDegree))),
                    gl::Vector3MultiplyScalar(north, static_cast<float>(std::tan(eta * kDegree)))));
    const gl::Vector3 unit = gl::Vector3Normalize(point);
    return gl::Vector3{-unit.x, -unit.y, unit.z};  // turned by 180 degrees about z
  };
  std::vector<float> table;
  table.reserve(672 * 3);
  constexpr int kMiddle = kModulesAcross / 2;
  for (int row = 0; row < kModulesAcross; ++row) {
    for (int column = 0; column < kModulesAcross; ++column) {
      const bool edgeRow = row == 0 || row == kModulesAcross - 1;
      const bool edgeColumn = column == 0 || column == kModulesAcross - 1;
      if (edgeRow && edgeColumn) continue;
      for (int channel = 0; channel < 4; ++channel) {
        const double side = channel % 2 == 0 ? -1 : 1;
        const double ccd = channel / 2 == 0 ? -1 : 1;
        const double u = (column - kMiddle) * kModulePitch + side * kChannelWidth / 2;
        const double v = (row - kMiddle) * kModulePitch + ccd * (kChannelHeight + kCcdGap) / 2;
        const double w = kChannelWidth / 2;
        const double h = kChannelHeight / 2;
        const gl::Vector3 corners[4] = {onSky(u - w, v - h), onSky(u + w, v - h),
                                        onSky(u + w, v + h), onSky(u - w, v + h)};
        for (int edge = 0; edge < 4; ++edge) {
          for (const gl::Vector3& corner : {corners[edge], corners[(edge + 1) % 4]}) {
            table.insert(table.end(), {corner.x, corner.y, corner.z});
          }
        }
      }
    }
  }
  return table;
}

}  // namespace

const std::vector<float>& keplerFieldTable() {
  static const std::vector<float> table = makeTable();
  return table;
}

}  // namespace halvorn
