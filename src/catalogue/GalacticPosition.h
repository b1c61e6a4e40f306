#pragma once

#include "catalogue/Vector3.h"

namespace halvorn {

// The place in the Milky Way frame (kiloparsecs: galactic centre at the origin, the Sun at
// (0, −8.3, 0), north pole along +z) of a direction given by right ascension and declination
// (radians, equatorial) at `distanceKpc` from the Sun.
Vector3 galacticPositionKpc(float rightAscension, float declination, float distanceKpc);

}  // namespace halvorn
