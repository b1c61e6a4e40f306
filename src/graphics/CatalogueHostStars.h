#pragma once

#include <optional>
#include <vector>

#include "graphics/UDEMilkyWay.h"

namespace halvorn {
class CatalogueBody;
class PlanetManager;
class System;
}  // namespace halvorn

namespace halvorn::graphics {

// The distinct systems of the selected planets and moons, then the Solar System, each that has a
// place in the galaxy: yellow for the Solar System, green with a planet in the habitable zone,
// red otherwise.
std::vector<HostStar> hostStarsOfSelection(const std::vector<CatalogueBody*>& selection,
                                           const System* solarSystem);

// The host stars of a store's current selection; none while there is no store or it is not ready.
std::optional<std::vector<HostStar>> catalogueHostStars(const PlanetManager* store);

}  // namespace halvorn::graphics
