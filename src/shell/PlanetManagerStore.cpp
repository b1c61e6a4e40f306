/*
 * Answers the shell's catalogue calls by passing them to a PlanetManager it only refers to. The
 * queries return fresh vectors or plain values, so a caller's list does not follow later changes
 * in the manager. The filter setters only store their input here; choosing the bodies again is
 * left to updateSelected.
 */
#include "shell/PlanetManagerStore.h"

#include <algorithm>

#include "catalogue/ListFilter.h"
#include "catalogue/System.h"

namespace halvorn {

void PlanetManagerStore::startLoad() {
  if (startLoad_) {
    startLoad_();
  } else {
    manager_.loadDataInBackground();
  }
}

std::vector<const System*> PlanetManagerStore::systemAll() const {
  return {manager_.systemAll().begin(), manager_.systemAll().end()};
}

std::vector<CatalogueBody*> PlanetManagerStore::planetAll() const {
  return {manager_.planetAll().begin(), manager_.planetAll().end()};
}

std::vector<std::string> PlanetManagerStore::listNames() const {
  std::vector<std::string> names;
  for (const auto& entry : manager_.planetLists()) names.push_back(entry.first);
  return names;
}

std::size_t PlanetManagerStore::listSize(const std::string& name) const {
  const auto it = manager_.planetLists().find(name);
  return it == manager_.planetLists().end() ? 0 : it->second.size();
}

// Compares addresses, so a copy of a selected body does not count as selected.
bool PlanetManagerStore::isSelected(const CatalogueBody& body) const {
  const auto& selected = manager_.planetSelected();
  return std::find(selected.begin(), selected.end(), &body) != selected.end();
}

bool PlanetManagerStore::hasPositionInGalaxy(const System& system) const {
  return system.hasPositionInGalaxy();
}

// The qualified name is needed: unqualified, the call would find this member and recurse without
// end.
void PlanetManagerStore::resetListFilter() { halvorn::resetListFilter(); }

void PlanetManagerStore::setFilterText(const std::string& text) { filterText = text; }

void PlanetManagerStore::chooseLists(const std::vector<std::string>& names) {
  manager_.planetListsSelected() = names;
}

}  // namespace halvorn
