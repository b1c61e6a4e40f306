#include "catalogue/Catalogue.h"

#include "catalogue/CatalogueArena.h"
#include "catalogue/CatalogueBody.h"
#include "catalogue/System.h"

namespace halvorn {

Catalogue::Catalogue() = default;
Catalogue::~Catalogue() = default;
Catalogue::Catalogue(Catalogue&&) noexcept = default;
// The old arena goes before the old systems here; that is sound because destroying a system never
// touches its objects.
Catalogue& Catalogue::operator=(Catalogue&&) noexcept = default;

CatalogueArena& Catalogue::objectArena() {
  if (!arena_) arena_ = std::make_unique<CatalogueArena>();
  return *arena_;
}

void Catalogue::registerBody(CatalogueBody& body) {
  for (const std::string& list : body.lists()) planetLists[list].push_back(&body);
  planetAll.push_back(&body);
}

}  // namespace halvorn
