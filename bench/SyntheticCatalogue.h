#pragma once

#include <string>

namespace halvorn::bench {

// A catalogue shaped like the real one: systems with names, coordinates and distances, one star or
// a binary pair, planets with a dozen measured quantities with errors, lists, descriptions and
// dates, a few moons. The same seed gives the same text.
std::string makeSyntheticCatalogue(int systems, int planets, unsigned seed = 1);

}  // namespace halvorn::bench
