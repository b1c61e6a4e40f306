#include "catalogue/PlanetManager.h"

#include "catalogue/System.h"

namespace halvorn {

PlanetManager* planetManager = nullptr;

PlanetManager::PlanetManager(Environment& environment, CatalogueDelegate* delegate)
    : environment_(environment), delegate_(delegate) {}

PlanetManager::~PlanetManager() {
  for (std::thread& thread : loadThreads_) {
    if (thread.joinable()) thread.join();
  }
}

void PlanetManager::loadData() {}
void PlanetManager::loadDataInBackground() {}
void PlanetManager::updateSelected() {}
bool PlanetManager::inList(const CatalogueBody&) const { return false; }
int PlanetManager::compare(const CatalogueBody&, const CatalogueBody&) const { return 0; }
void PlanetManager::readFavoritesFromFile() {}
bool PlanetManager::saveFavoritesToFile() { return false; }
void PlanetManager::toggleIsFavorite(Planet&) {}
std::string PlanetManager::getPathForFile(const std::string& fileName) const {
  return environment_.folders.documentsDirectory() + "/" + fileName;
}
void PlanetManager::adopt(Catalogue, std::vector<std::string>, bool) {}
void PlanetManager::applyFavorites(const std::vector<std::string>&, bool) {}

}  // namespace halvorn
