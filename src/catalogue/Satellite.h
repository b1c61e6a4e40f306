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

 public:
  // Orbits.
  using PlanetarySystemObject::getPositionAtTime;
  // Around its planet, on the in-plane ellipse tilted about y by psoInclination.
  Vector3 getPositionAtTime(float time, float rootTime,
                            const PlanetarySystemObject* asker) const override;
  // The inclination the moon is displayed with, radians (displayInclination of its inclination,
  // set when it is prepared for display; 0 until then).
  HALVORN_PROPERTY(float, psoInclination, setPsoInclination, 0.f)
};

}  // namespace halvorn
