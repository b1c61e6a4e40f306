/*
 * Builds the row lists of the name search from a selection of bodies or from the asteroid table.
 * Both searches fold the search text once, then walk their input in order and keep what contains
 * it. Bodies go through a chain of tests, own name, star, then moons, that stops at the first hit.
 */
#include "universe/UniverseSearchRows.h"

#include "catalogue/CaseFold.h"
#include "catalogue/ObjectCast.h"
#include "catalogue/Star.h"
#include "catalogue/System.h"

namespace halvorn::universe {
namespace {

bool matches(const std::string& foldedName, const std::string& foldedText) {
  return foldedName.empty() || foldedName.find(foldedText) != std::string::npos;
}

// A body's folded name; made here when the body's search keys were not made yet.
std::string foldedNameOf(const CatalogueBody& body) {
  // An unnamed body gives an empty key without folding. A named body without a key is folded on
  // each call, since the result is not stored.
  if (!body.foldedIdentifier().empty() || body.identifier().empty()) {
    return body.foldedIdentifier();
  }
  return foldCase(body.identifier());
}

const std::vector<Satellite*>* moonsOf(CatalogueBody* body) {
  const Planet* planet = objectCast<Planet>(body);
  return planet != nullptr ? &planet->satellites() : nullptr;
}

void appendWithMoons(std::vector<CatalogueBody*>& rows, CatalogueBody* body) {
  rows.push_back(body);
  if (const auto* moons = moonsOf(body)) rows.insert(rows.end(), moons->begin(), moons->end());
}

bool bodyMatches(CatalogueBody* body, const std::string& foldedText) {
  if (matches(foldedNameOf(*body), foldedText)) return true;
  // The system and its first star must exist here; searchPlanetRows checks both before it calls.
  if (matches(foldCase(body->system()->firstStar()->identifier()), foldedText)) return true;
  if (const auto* moons = moonsOf(body)) {
    for (const Satellite* moon : *moons) {
      // A hit on one moon keeps the whole planet, so its other moons are listed too.
      if (matches(foldedNameOf(*moon), foldedText)) return true;
    }
  }
  return false;
}

}  // namespace

std::vector<CatalogueBody*> searchPlanetRows(const std::vector<CatalogueBody*>& selection,
                                             const std::string& searchText) {
  std::vector<CatalogueBody*> rows;
  const std::string folded = foldCase(searchText);
  for (CatalogueBody* body : selection) {
    const System* system = body != nullptr ? body->system() : nullptr;
    if (system == nullptr || !system->hasPositionInGalaxy()) continue;
    // The star is tested before bodyMatches, which dereferences it. An empty text skips both
    // tests, so a system without a star still passes.
    if (!folded.empty() && (system->firstStar() == nullptr || !bodyMatches(body, folded))) {
      continue;
    }
    appendWithMoons(rows, body);
  }
  return rows;
}

std::vector<int> searchAsteroidRows(const std::vector<Asteroid>& asteroids,
                                    const std::string& searchText) {
  std::vector<int> rows;
  const std::string folded = foldCase(searchText);
  for (std::size_t i = 0; i < asteroids.size(); ++i) {
    if (folded.empty() || matches(foldCase(asteroids[i].identifier), folded)) {
      // The row holds the table index, so it stays right only while the table keeps its order.
      rows.push_back(static_cast<int>(i));
    }
  }
  return rows;
}

}  // namespace halvorn::universe
