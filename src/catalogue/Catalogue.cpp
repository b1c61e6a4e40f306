/*
 * Keeps the objects of a load together and joins catalogues read separately. Arenas and systems
 * are held by unique pointers, so joining moves only the pointers, and the plain pointers in the
 * lists stay valid.
 */
#include "catalogue/Catalogue.h"

#include "catalogue/CatalogueArena.h"
#include "catalogue/CatalogueBody.h"
#include "catalogue/System.h"

namespace halvorn {

// Defined here, where CatalogueArena and System are complete types, as deleting through their
// unique pointers requires.
Catalogue::Catalogue() = default;
Catalogue::~Catalogue() = default;
Catalogue::Catalogue(Catalogue&&) noexcept = default;
// The old arena goes before the old systems here; that is sound because destroying a system never
// touches its objects.
Catalogue& Catalogue::operator=(Catalogue&&) noexcept = default;

CatalogueArena& Catalogue::objectArena() {
  if (arenas_.empty()) arenas_.push_back(std::make_unique<CatalogueArena>());
  return *arenas_.front();
}

void Catalogue::append(Catalogue&& later) {
  for (auto& arena : later.arenas_) arenas_.push_back(std::move(arena));
  later.arenas_.clear();
  systemAll.reserve(systemAll.size() + later.systemAll.size());
  for (auto& system : later.systemAll) systemAll.push_back(std::move(system));
  later.systemAll.clear();
  planetAll.insert(planetAll.end(), later.planetAll.begin(), later.planetAll.end());
  later.planetAll.clear();
  for (auto& [name, members] : later.planetLists) {
    // A name this catalogue lacks gets an empty list first.
    std::vector<CatalogueBody*>& list = planetLists[name];
    list.insert(list.end(), members.begin(), members.end());
  }
  later.planetLists.clear();
  if (later.solarSystem != nullptr) {
    // The earlier system loses its flag, so that of these two only the one solarSystem points to
    // carries it.
    if (solarSystem != nullptr) solarSystem->setIsSolarSystem(false);
    solarSystem = later.solarSystem;
  }
  if (later.earth != nullptr) earth = later.earth;
  later.solarSystem = nullptr;
  later.earth = nullptr;
}

void Catalogue::registerBody(CatalogueBody& body) {
  // A body without lists still joins planetAll.
  for (const std::string& list : body.lists()) planetLists[list].push_back(&body);
  planetAll.push_back(&body);
}

}  // namespace halvorn
