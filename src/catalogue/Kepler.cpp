/*
 * Places a body on its elliptical orbit by solving Kepler's equation for the eccentric anomaly.
 * Newton's method runs first in single precision, and bisection in double precision takes over
 * when it does not settle. Bounding the eccentricity first keeps the divisor and the square root
 * used here above zero.
 */
#include "catalogue/Kepler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace halvorn {

float boundedEccentricity(float eccentricity) {
  return std::clamp(eccentricity, -kMaxEccentricity, kMaxEccentricity);
}

namespace {

// f(E) = E − e·sin E − M rises monotonically (f′ ≥ 1 − |e| > 0) and its root lies within |e| of M,
// so halving that bracket always finds it.
float bisectKepler(float meanAnomaly, float eccentricity) {
  const double m = meanAnomaly;
  const double e = eccentricity;
  double low = m - std::fabs(e);
  double high = m + std::fabs(e);
  // The bracket is at most about 2 wide, so some 31 halvings reach 1e-9; the limit of 60
  // guarantees an end.
  for (int step = 0; step < 60 && high - low > 1e-9; ++step) {
    const double middle = 0.5 * (low + high);
    if (middle - e * std::sin(middle) - m < 0.0) {
      low = middle;
    } else {
      high = middle;
    }
  }
  return static_cast<float>(0.5 * (low + high));
}

}  // namespace

KeplerSolution solveKepler(float meanAnomaly, float eccentricity) {
  KeplerSolution solution;
  float e = boundedEccentricity(eccentricity);
  float anomaly = meanAnomaly + e * std::sin(meanAnomaly);
  bool settled = false;
  while (solution.newtonSteps < kKeplerMaxSteps) {
    const float delta =
        (anomaly - e * std::sin(anomaly) - meanAnomaly) / (1.f - e * std::cos(anomaly));
    anomaly -= delta;
    ++solution.newtonSteps;
    // The step is applied before it is tested. A NaN step never passes, so the loop runs out and
    // bisection follows.
    if (std::fabs(delta) <= kKeplerTolerance) {
      settled = true;
      break;
    }
  }
  if (settled && std::isfinite(anomaly)) {
    solution.eccentricAnomaly = anomaly;
  } else {
    solution.newtonConverged = false;
    solution.eccentricAnomaly = bisectKepler(meanAnomaly, e);
  }
  return solution;
}

Vector2 keplerOffset(double meanAnomaly, float eccentricity, float semiMajorAxis) {
  const float e = boundedEccentricity(eccentricity);
  const float m = static_cast<float>(std::remainder(meanAnomaly, 2.0 * std::numbers::pi));
  const float anomaly = solveKepler(m, e).eccentricAnomaly;
  // At mean anomaly 0 this gives (a·(1 − e), 0), the periastron.
  return {semiMajorAxis * (std::cos(anomaly) - e),
          semiMajorAxis * std::sqrt(1.f - e * e) * std::sin(anomaly)};
}

}  // namespace halvorn
