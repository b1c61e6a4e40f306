#pragma once

#include "catalogue/Vector2.h"

namespace halvorn {

// Kepler's equation M = E − e·sin E, solved by Newton's method from E = M + e·sin M, as every orbit
// of the catalogue places its body.
inline constexpr int kKeplerMaxSteps = 15;
inline constexpr float kKeplerTolerance = 0.0001f;

// The largest eccentricity an orbit is drawn with. Catalogue values of 1 or more (no closed orbit,
// so no period and no place on an ellipse) are drawn as this nearly parabolic ellipse; negative
// values are mirrored the same way.
inline constexpr float kMaxEccentricity = 0.999f;

float boundedEccentricity(float eccentricity);

struct KeplerSolution {
  float eccentricAnomaly = 0.f;
  // Newton steps taken (at most kKeplerMaxSteps).
  int newtonSteps = 0;
  // False when Newton's method did not settle within its steps (it can swing away for
  // eccentricities above about 0.993) and the root was found by bisection instead.
  bool newtonConverged = true;
};

// The eccentric anomaly for a mean anomaly (radians) and an eccentricity of magnitude below 1.
KeplerSolution solveKepler(float meanAnomaly, float eccentricity);

// The offset from the focus in the orbit plane, periastron along +x:
// (a·(cos E − e), a·√(1 − e²)·sin E). The mean anomaly is reduced to one turn first (in double
// precision) so that long times keep their precision; the eccentricity is bounded as above.
Vector2 keplerOffset(double meanAnomaly, float eccentricity, float semiMajorAxis);

}  // namespace halvorn
