#pragma once

#include <string>
#include <vector>

#include "catalogue/CatalogueBody.h"

namespace halvorn {

class Satellite;
struct Catalogue;

class Planet : public CatalogueBody {
 public:
  Planet() : CatalogueBody(Kind::Planet) {}
  std::string description() const override;

  // Completes the planet at the end of its system: identifier, registration with `registry` (when
  // given), orbit completion, surface gravity and density.
  void finishInit(Catalogue* registry = nullptr);
  // Whether the semi-major axis lies in the wide habitable zone of the parent star or binary.
  bool isInHabitableZone() const;

  // Its moons; empty until the first one.
  HALVORN_PROPERTY(std::vector<Satellite*>, satellites, setSatellites, {})
  HALVORN_PROPERTY(DoubleE, transitTime, setTransitTime, deNAN)  // Julian date
  HALVORN_PROPERTY(FloatE, temperature, setTemperature, feNAN)  // K
  HALVORN_PROPERTY(bool, isNewest, setIsNewest, false)
  HALVORN_PROPERTY(bool, isFavorite, setIsFavorite, false)
  // As written in the catalogue: "RV", "transit", "timing", "microlensing", "imaging", ...
  HALVORN_PROPERTY(std::string, detectionMethod, setDetectionMethod, {})

 public:
  std::vector<Satellite*>& mutableSatellites() { return satellites_; }
};

}  // namespace halvorn
