/*
 * Builds, once, the outlines of the field's channels as unit vectors ready to be drawn as separate
 * line segments. Channel corners are worked out in degrees on a plane touching the sky sphere at
 * the field's centre, projected back onto the sphere, and written out edge by edge.
 * keplerFieldTable() keeps the result for the life of the program.
 */
#include "browser/KeplerField.h"

#include <cmath>
#include <numbers>

#include "browser/SkyOrientation.h"

namespace halvorn {
namespace {

constexpr double kDegree = std::numbers::pi / 180;
constexpr double kCentreRa = 290.67 * kDegree;
constexpr double kCentreDec = 44.5 * kDegree;
constexpr double kChannelPitch = 1.68;
constexpr double kChannelWidth = 1.20;
constexpr double kChannelHeight = 1.12;

std::vector<float> makeTable() {
  const gl::Vector3 centre = sky::direction(kCentreRa, kCentreDec);
  // East (rising right ascension) and north on the tangent plane at the centre.
  const gl::Vector3 east = {static_cast<float>(-std::cos(kCentreRa)),
                            static_cast<float>(-std::sin(kCentreRa)), 0};
  // The cross product makes north perpendicular to both the centre direction and east, so the
  // three form the frame in which onSky places its points.
  const gl::Vector3 north = gl::Vector3CrossProduct(centre, east);
  const auto onSky = [&](double xi, double eta) {
    // Gnomonic: the tangent-plane point (xi, eta) degrees seen from the centre of the sphere.
    const gl::Vector3 point = gl::Vector3Add(
        centre, gl::Vector3Add(
                    gl::Vector3MultiplyScalar(east, static_cast<float>(std::tan(xi * kDegree))),
                    gl::Vector3MultiplyScalar(north, static_cast<float>(std::tan(eta * kDegree)))));
    const gl::Vector3 unit = gl::Vector3Normalize(point);
    return gl::Vector3{-unit.x, -unit.y, unit.z};  // turned by 180 degrees about z
  };
  std::vector<float> table;
  // 21 modules x 4 channels x 4 edges x 2 ends = 672 vertices of 3 floats, so the insertions never
  // reallocate.
  table.reserve(672 * 3);
  for (int row = 0; row < 5; ++row) {
    for (int column = 0; column < 5; ++column) {
      if ((row == 0 || row == 4) && (column == 0 || column == 4)) continue;
      for (int channel = 0; channel < 4; ++channel) {
        // The -0.5 makes the grid symmetric about the centre: column 2 gives -0.84 and +0.84
        // degrees, and the outermost channels lie at -7.56 and +7.56.
        const double xi = ((column - 2) * 2 + (channel % 2) - 0.5) * kChannelPitch;
        const double eta = ((row - 2) * 2 + (channel / 2) - 0.5) * kChannelPitch;
        const gl::Vector3 corners[4] = {onSky(xi - kChannelWidth / 2, eta - kChannelHeight / 2),
                                        onSky(xi + kChannelWidth / 2, eta - kChannelHeight / 2),
                                        onSky(xi + kChannelWidth / 2, eta + kChannelHeight / 2),
                                        onSky(xi - kChannelWidth / 2, eta + kChannelHeight / 2)};
        for (int edge = 0; edge < 4; ++edge) {
          // Corners run round the outline, so the modulo closes it: edge 3 joins corner 3 to
          // corner 0.
          for (const gl::Vector3& v : {corners[edge], corners[(edge + 1) % 4]}) {
            table.insert(table.end(), {v.x, v.y, v.z});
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
