#pragma once

#include <functional>
#include <memory>

#include "graphics/UDEMilkyWay.h"
#include "universe/UDEGalaxyClusters.h"
#include "universe/UDEHalvorns.h"
#include "universe/UDEHipparcos.h"
#include "universe/UDEPlanetarySystem.h"
#include "universe/UDEScales.h"
#include "universe/UDEVirtualReality.h"

namespace halvorn::universe {

// The seven layers of the universe view, owned by its screen.
struct UniverseLayers {
  std::unique_ptr<graphics::UDEMilkyWay> udeMilkyWay;
  std::unique_ptr<UDEHipparcos> udeHipparcos;
  std::unique_ptr<UDEScales> udeScales;
  std::unique_ptr<UDEHalvorns> udeHalvorns;
  std::unique_ptr<UDEPlanetarySystem> udePlanetarySystem;
  std::unique_ptr<UDEGalaxyClusters> udeGalaxyClusters;
  std::unique_ptr<UDEVirtualReality> udeVirtualReality;
};

// How the screen makes its layers, with its GL context current. A maker left empty gives the
// layer's base, which keeps what the screen pushes and draws nothing.
struct UniverseLayerFactory {
  std::function<std::unique_ptr<graphics::UDEMilkyWay>()> milkyWay;
  std::function<std::unique_ptr<UDEHipparcos>()> hipparcos;
  std::function<std::unique_ptr<UDEScales>()> scales;
  std::function<std::unique_ptr<UDEHalvorns>()> halvorns;
  std::function<std::unique_ptr<UDEPlanetarySystem>()> planetarySystem;
  std::function<std::unique_ptr<UDEGalaxyClusters>()> galaxyClusters;
  std::function<std::unique_ptr<UDEVirtualReality>()> virtualReality;

  // All seven, in the order the screen sets them up; the catalogue-system layer's base shows
  // the selection of `store`.
  UniverseLayers make(PlanetManager* store) const;
};

}  // namespace halvorn::universe
