/*
 * Defines the special members where System is complete, as destroying its unique_ptrs requires,
 * and files finished bodies.
 */
#include "catalogue/Catalogue.h"

#include "catalogue/CatalogueBody.h"
#include "catalogue/System.h"

namespace halvorn {

Catalogue::Catalogue() = default;
Catalogue::~Catalogue() = default;
Catalogue::Catalogue(Catalogue&&) noexcept = default;
Catalogue& Catalogue::operator=(Catalogue&&) noexcept = default;

void Catalogue::registerBody(CatalogueBody& body) {
  // Naming a new list creates it.
  for (const std::string& list : body.lists()) planetLists[list].push_back(&body);
  planetAll.push_back(&body);
}

}  // namespace halvorn
