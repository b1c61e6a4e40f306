#pragma once

#include "catalogue/ValueRecords.h"
#include "catalogue/Vector2.h"
#include "catalogue/Vector3.h"

namespace halvorn {

class Binary;
class CatalogueBody;

// What the catalogue's periastron angle is counted from. The public catalogue writes the Solar
// System planets' periastron as the longitude of perihelion ϖ (from the equinox, as the published
// mean elements give it) and every other orbit's, planets' and binaries' alike, as the argument ω
// (from the ascending node, as orbit fits give it). Without a node the two are the same angle.
enum class PeriastronReading { longitude, argument };

// The orbital elements a position is computed from, each the catalogue value when it has one and
// the default below otherwise. Angles in radians, the semi-major axis in AU, the period in days.
struct OrbitElements {
  static constexpr float kDefaultSemiMajorAxis = 1.f;
  static constexpr double kDefaultPeriod = 365.0;

  float inclination = 0.f;
  float meanLongitude = 0.f;
  // The catalogue's periastron angle as written, and what it is counted from (see
  // PeriastronReading).
  float periastron = 0.f;
  PeriastronReading periastronReading = PeriastronReading::argument;
  float ascendingNode = 0.f;
  float eccentricity = 0.f;
  float semiMajorAxis = kDefaultSemiMajorAxis;
  double period = kDefaultPeriod;

  // ϖ = Ω + ω, the angle the mean longitude L is counted against.
  float longitudeOfPeriastron() const {
    return periastronReading == PeriastronReading::longitude ? periastron
                                                             : ascendingNode + periastron;
  }
  // ω, counted in the orbit plane from the ascending node.
  float argumentOfPeriastron() const {
    return periastronReading == PeriastronReading::longitude ? periastron - ascendingNode
                                                             : periastron;
  }
  // L − ϖ + 2π·t/P.
  double meanAnomalyAt(float time) const;
};

// A period of zero or one that is not a finite number cannot advance an orbit (it would put NaN or
// infinity into every position below it), so it counts as not given. A negative period runs the
// orbit backwards.
OrbitElements orbitElementsOf(const CatalogueBody& body);
OrbitElements orbitElementsOf(const Binary& binary);

// Inclinations above 60 degrees (1.0471975 rad, compared in double precision) are shown as i − π/2,
// so that a transiting planet seen edge-on lies nearly in the reference plane.
inline constexpr double kSteepInclination = 1.0471975;
float displayInclination(float inclination);

// The in-plane offset (periastron along +x) turned into the system frame by the inclination i, the
// ascending node Ω and the argument of periastron w.
Vector3 orientOrbit(Vector2 offset, float inclination, float ascendingNode, float argument);

// The in-plane offset turned by an angle about the orbit's normal.
Vector2 turnInPlane(Vector2 offset, float angle);

}  // namespace halvorn
