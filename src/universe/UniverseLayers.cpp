/*
 * Builds the universe view's layers, each from its maker where one is set and otherwise as a plain
 * object of the layer's base.
 */
#include "universe/UniverseLayers.h"

namespace halvorn::universe {
namespace {

template <typename Layer, typename Maker>
std::unique_ptr<Layer> makeLayer(const Maker& maker) {
  // A maker that is set but returns null leaves its layer null.
  return maker ? maker() : std::make_unique<Layer>();
}

}  // namespace

UniverseLayers UniverseLayerFactory::make(PlanetManager* store) const {
  UniverseLayers layers;
  layers.udeMilkyWay = makeLayer<graphics::UDEMilkyWay>(milkyWay);
  layers.udeHipparcos = makeLayer<UDEHipparcos>(hipparcos);
  layers.udeScales = makeLayer<UDEScales>(scales);
  // This base needs the store, which makeLayer cannot pass.
  layers.udeHalvorns = halvorns ? halvorns() : std::make_unique<UDEHalvorns>(store);
  layers.udePlanetarySystem = makeLayer<UDEPlanetarySystem>(planetarySystem);
  layers.udeGalaxyClusters = makeLayer<UDEGalaxyClusters>(galaxyClusters);
  layers.udeVirtualReality = makeLayer<UDEVirtualReality>(virtualReality);
  return layers;
}

}  // namespace halvorn::universe
