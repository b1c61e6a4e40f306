#pragma once

#include <string>

namespace halvorn::bench {

// A catalogue shaped like the real one: systems with names, coordinates and distances, one star or
// a binary pair, planets with a dozen measured quantities with errors, lists, descriptions and
// dates, a few moons. The same seed gives the same text.
std::string makeSyntheticCatalogue(int systems, int planets, unsigned seed = 1);

// The counts that give a catalogue of the real download's size (about 12.4 MB, 9,300 planets and
// moons): the default of every benchmark that stands in for the real catalogue.
inline constexpr int kRealCatalogueSystems = 8200;
inline constexpr int kRealCataloguePlanets = 9090;

}  // namespace halvorn::bench
