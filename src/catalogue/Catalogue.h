#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/SearchIndex.h"

namespace halvorn {

class System;
class Planet;
class CatalogueBody;
class CatalogueArena;

// The name of the favourites list among the named lists.
inline constexpr const char* kFavoritesList = "Favorites";

// One loaded catalogue: what a reading of the catalogue files produces and what the store hands to
// the main thread in one step once it is complete.
struct Catalogue {
  Catalogue();
  ~Catalogue();
  Catalogue(Catalogue&&) noexcept;
  Catalogue& operator=(Catalogue&&) noexcept;

  // Where the reader makes the stars, binaries, planets and moons of every system; it outlives
  // the systems (declared first, destroyed last).
  CatalogueArena& objectArena();

  // Takes over the systems, bodies, lists and arenas of a catalogue read from the text that
  // follows this one's, as if they had been read into this one: bodies and list members after
  // this one's, the later Solar System in charge.
  void append(Catalogue&& later);

 private:
  // The first makes this catalogue's objects; the others came with appended catalogues.
  std::vector<std::unique_ptr<CatalogueArena>> arenas_;

 public:
  // Every system, in document order; owns them, and through the arena every object.
  std::vector<std::unique_ptr<System>> systemAll;
  // Every planet and moon, in the order they were finished.
  std::vector<CatalogueBody*> planetAll;
  // The catalogue's named lists and "Favorites".
  std::map<std::string, std::vector<CatalogueBody*>> planetLists;
  System* solarSystem = nullptr;
  Planet* earth = nullptr;

  // The searchable texts of every body of `planetAll`, made once the reading is complete.
  SearchIndex searchIndex;

  // A finished planet or moon joins each list it names and then `planetAll`.
  void registerBody(CatalogueBody& body);
};

}  // namespace halvorn
