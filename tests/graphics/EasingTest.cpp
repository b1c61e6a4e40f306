/*
 * Checks two easing functions against tables of hand-worked values, including inputs outside their
 * ranges, which must be clamped.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "graphics/Easing.h"

namespace halvorn::graphics {
namespace {

struct LogarithmicCase {
  const char* name;
  float lower, upper, value, expected;
};

TEST(TransitionLogarithmic, FadesOnALogarithmicScaleAndClampsAtTheBounds) {
  const LogarithmicCase cases[] = {
      {"at the lower bound", 5000, 200000, 5000, 0.0f},
      {"at the upper bound", 5000, 200000, 200000, 1.0f},
      {"geometric middle", 5000, 200000, std::sqrt(5000.0f * 200000.0f), 0.5f},
      {"zero is below every bound", 1, 10, 0, 0.0f},
      {"above the upper bound", 1, 10, 100, 1.0f},
      {"a tenth of the way in decades", 1, 1e10f, 10, 0.1f},
  };
  for (const auto& c : cases) {
    // The result is the share of the way in logarithms: from 1 to 1e10, the value 10 is one decade
    // of ten, so 0.1.
    EXPECT_NEAR(transitionLogarithmic(c.lower, c.upper, c.value), c.expected, 1e-5f) << c.name;
  }
  // The bounds must be hit exactly; the table above allows 1e-5.
  EXPECT_EQ(transitionLogarithmic(5000, 200000, 5000), 0.0f);
  EXPECT_EQ(transitionLogarithmic(5000, 200000, 200000), 1.0f);
}

// The values are those of 4t³ below the middle, mirrored above it: 0.25 gives 4 x 0.015625 =
// 0.0625 and 0.75 gives 1 - 0.0625 = 0.9375.
TEST(EaseInOutQuadratic, IsACubicEaseClampedOutsideTheUnitInterval) {
  const struct {
    double t, expected;
  } cases[] = {{-1, 0}, {0, 0}, {0.25, 0.0625}, {0.5, 0.5}, {0.75, 0.9375}, {1, 1}, {2, 1}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(easeInOutQuadratic(c.t), c.expected) << c.t;
  // Flat at both ends, symmetric about the middle.
  EXPECT_LT(easeInOutQuadratic(0.01), 1e-5);
  // 0.108 + 0.892, by the same formula.
  EXPECT_NEAR(easeInOutQuadratic(0.3) + easeInOutQuadratic(0.7), 1.0, 1e-12);
}

}  // namespace
}  // namespace halvorn::graphics
