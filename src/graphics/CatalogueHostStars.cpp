/*
 * Reduces a selection of bodies to their distinct systems, then turns each system that has a
 * galactic position into one coloured marker. The store's readiness is checked before its
 * selection is read.
 */
#include "graphics/CatalogueHostStars.h"

#include <unordered_set>

#include "catalogue/CatalogueBody.h"
#include "catalogue/Planet.h"
#include "catalogue/PlanetManager.h"
#include "catalogue/System.h"

namespace halvorn::graphics {
namespace {

HostStarKind kindOf(const System& system) {
  if (system.isSolarSystem()) return HostStarKind::SolarSystem;
  for (const Planet* planet : system.planets()) {
    if (planet != nullptr && planet->isInHabitableZone()) return HostStarKind::Habitable;
  }
  return HostStarKind::Other;
}

}  // namespace

std::vector<HostStar> hostStarsOfSelection(const std::vector<CatalogueBody*>& selection,
                                           const System* solarSystem) {
  std::vector<const System*> systems;
  std::unordered_set<const System*> seen;
  // The set only detects repeats, while the vector keeps first-seen order: two planets of system
  // A, then one of B, give A, B and lastly the Solar System.
  auto collect = [&](const System* system) {
    if (system != nullptr && seen.insert(system).second) systems.push_back(system);
  };
  for (const CatalogueBody* body : selection) {
    if (body != nullptr) collect(body->system());
  }
  collect(solarSystem);

  std::vector<HostStar> hosts;
  for (const System* system : systems) {
    if (!system->hasPositionInGalaxy()) continue;
    const Vector3 position = system->getPositionInMilkyWay();
    HostStarKind kind = kindOf(*system);
    // Matching by pointer marks the system passed as solarSystem even when its own flag is unset.
    if (system == solarSystem) kind = HostStarKind::SolarSystem;
    hosts.push_back({{position.x, position.y, position.z}, kind});
  }
  return hosts;
}

std::optional<std::vector<HostStar>> catalogueHostStars(const PlanetManager* store) {
  // nullopt differs from the empty vector a ready store gives when nothing can be placed.
  if (store == nullptr || !store->isReady()) return std::nullopt;
  return hostStarsOfSelection(store->planetSelected(), store->solarSystem());
}

}  // namespace halvorn::graphics
