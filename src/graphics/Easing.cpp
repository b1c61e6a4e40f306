/*
 * Maps a value to a fade or animation progress between 0 and 1.
 */
#include "graphics/Easing.h"

#include <cmath>

namespace halvorn::graphics {

float transitionLogarithmic(float lower, float upper, float value) {
  const float lnLower = std::log(lower);
  const float lnUpper = std::log(upper);
  const float lnValue = std::log(value);
  if (lnValue < lnLower) return 0.0f;
  if (lnValue > lnUpper) return 1.0f;
  // With limits 1 and 100, a value of 10 gives 0.5.
  return (lnValue - lnLower) / (lnUpper - lnLower);
}

double easeInOutQuadratic(double t) {
  if (t < 0) return 0;
  if (t > 1) return 1;
  const double s = 2 * t;
  // t = 0.25 gives s = 0.5 and 0.0625; t = 0.75 takes the second half, r = -0.5, and gives 0.9375.
  if (s < 1) return s * s * s / 2;
  const double r = s - 2;
  return (r * r * r + 2) / 2;
}

}  // namespace halvorn::graphics
