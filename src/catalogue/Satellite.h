#pragma once

#include <string>

#include "catalogue/CatalogueBody.h"

namespace halvorn {

class Planet;
struct Catalogue;

// A moon of a planet; its root is that planet.
class Satellite : public CatalogueBody {
 public:
  Satellite() : CatalogueBody(Kind::Satellite) {}
  std::string description() const override;

  // The planet the moon orbits (its root).
  Planet* planet() const;
  // As for planets, around the moon's planet.
  void finishInit(Catalogue* registry = nullptr);
};

}  // namespace halvorn
