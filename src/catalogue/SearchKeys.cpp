/*
 * Rebuilds the stored case-folded texts that searching reads. They are copies, so they must be
 * refreshed after an identifier or name changes. Refreshing a system covers its stars, planets and
 * moons.
 */
#include "catalogue/CaseFold.h"
#include "catalogue/ObjectCast.h"
#include "catalogue/Planet.h"
#include "catalogue/Satellite.h"
#include "catalogue/Star.h"
#include "catalogue/System.h"

namespace halvorn {

void CatalogueBody::refreshSearchKeys() {
  foldedIdentifier_ = foldCase(identifier());
  foldedSearchText_.clear();
  appendSearchText(foldedSearchText_, identifier());
  for (const std::string& name : names()) appendSearchText(foldedSearchText_, name);
  if (const auto* planet = objectCast<Planet>(this)) {
    // Reads the moons' identifiers and names directly, not their folded texts, so planets and
    // moons can be refreshed in either order.
    for (const Satellite* moon : planet->satellites()) {
      appendSearchText(foldedSearchText_, moon->identifier());
      for (const std::string& name : moon->names()) appendSearchText(foldedSearchText_, name);
    }
  }
}

void System::refreshSearchKeys() {
  foldedStarText_.clear();
  for (const Star* star : stars()) {
    appendSearchText(foldedStarText_, star->identifier());
    for (const std::string& name : star->names()) appendSearchText(foldedStarText_, name);
  }
  for (Planet* planet : planets()) planet->refreshSearchKeys();
  for (Satellite* moon : satellites()) moon->refreshSearchKeys();
}

}  // namespace halvorn
