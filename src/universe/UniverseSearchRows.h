#pragma once

#include <string>
#include <vector>

#include "universe/AsteroidTable.h"

namespace halvorn {
class CatalogueBody;
}

namespace halvorn::universe {

// The rows of the name search. A text matches where the case-folded search text occurs anywhere
// in the case-folded name; a name that is empty matches every text.

// From the selection, in its order: with an empty text every object of a system with a place in
// the galaxy; with a text those of a system with a star and a place in the galaxy whose own name,
// whose system's first star's name or one of whose moons' names matches. Each object is
// followed by all its moons.
std::vector<CatalogueBody*> searchPlanetRows(const std::vector<CatalogueBody*>& selection,
                                             const std::string& searchText);

// Indexes into `asteroids`, in table order, of those whose name matches (all for an empty text).
std::vector<int> searchAsteroidRows(const std::vector<Asteroid>& asteroids,
                                    const std::string& searchText);

}  // namespace halvorn::universe
