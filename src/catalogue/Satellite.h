#pragma once

#include <string>

#include "catalogue/CatalogueBody.h"

namespace halvorn {

// A moon of a planet; its root is that planet.
class Satellite : public CatalogueBody {
 public:
  Satellite() : CatalogueBody(Kind::Satellite) {}
  std::string description() const override;
};

}  // namespace halvorn
