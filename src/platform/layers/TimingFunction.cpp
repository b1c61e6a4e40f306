#include "platform/layers/TimingFunction.h"

#include <algorithm>
#include <cmath>

namespace halvorn::layers {

namespace {

// One coordinate of the Bézier with end points 0 and 1 and inner control values c1, c2.
double bezier(double t, double c1, double c2) {
  const double u = 1.0 - t;
  return 3.0 * u * u * t * c1 + 3.0 * u * t * t * c2 + t * t * t;
}

double bezierSlope(double t, double c1, double c2) {
  const double u = 1.0 - t;
  return 3.0 * u * u * c1 + 6.0 * u * t * (c2 - c1) + 3.0 * t * t * (1.0 - c2);
}

}  // namespace

double TimingFunction::valueAt(double fraction) const {
  const double x = std::clamp(fraction, 0.0, 1.0);
  if (isLinear()) {
    return x;
  }
  // x(t) rises monotonically for control x values in [0, 1]: Newton steps, then bisection where
  // the slope is too flat to trust.
  double t = x;
  for (int i = 0; i < 8; ++i) {
    const double error = bezier(t, x1_, x2_) - x;
    if (std::fabs(error) < 1e-12) {
      return bezier(t, y1_, y2_);
    }
    const double slope = bezierSlope(t, x1_, x2_);
    if (std::fabs(slope) < 1e-9) {
      break;
    }
    t = std::clamp(t - error / slope, 0.0, 1.0);
  }
  double low = 0.0;
  double high = 1.0;
  t = x;
  for (int i = 0; i < 60; ++i) {
    const double value = bezier(t, x1_, x2_);
    if (std::fabs(value - x) < 1e-12) {
      break;
    }
    (value < x ? low : high) = t;
    t = 0.5 * (low + high);
  }
  return bezier(t, y1_, y2_);
}

}  // namespace halvorn::layers
