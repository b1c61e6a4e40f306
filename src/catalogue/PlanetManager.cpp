#include "catalogue/PlanetManager.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "catalogue/AtomicFile.h"
#include "catalogue/CatalogueReader.h"
#include "catalogue/FavoritesFile.h"
#include "catalogue/ListSelection.h"
#include "catalogue/ObjectCast.h"
#include "catalogue/Planet.h"
#include "catalogue/RegularFile.h"
#include "catalogue/Satellite.h"
#include "catalogue/System.h"

namespace halvorn {

PlanetManager* planetManager = nullptr;

namespace {

constexpr const char* kSystemsFile = "systems.xml";
constexpr const char* kSystemsKeplerFile = "systemskepler.xml";
constexpr const char* kFavoritesFile = "favorites.plist";

constexpr std::size_t kPrefetchAhead = 8;

// The favourites, or none; a file that is there but cannot be taken says so in the log, and the
// load goes on without it.
std::optional<std::vector<std::string>> readFavorites(const std::string& path, Logger& logger) {
  std::string error;
  auto identifiers = readFavoritesPlist(path, &error);
  if (!error.empty()) logger.log("Cannot read the favorites in " + path + ": " + error);
  return identifiers;
}

// The lists chosen until the user chooses others.
std::vector<std::string> firstChosenLists() { return {"Solar System", "Confirmed planets"}; }

// Makes the favourites list of the catalogue from the identifiers, on whichever thread owns it.
void applyFavorites(Catalogue& catalogue,
                    const std::optional<std::vector<std::string>>& identifiers, Logger& logger) {
  std::vector<CatalogueBody*>& list = catalogue.planetLists[kFavoritesList];
  // A catalogue list of the same name gives way to the favourites.
  for (CatalogueBody* member : list) {
    if (auto* planet = objectCast<Planet>(member)) planet->setIsFavorite(false);
  }
  list.clear();
  if (identifiers && !identifiers->empty()) {
    std::unordered_map<std::string_view, std::vector<Planet*>> planetsByIdentifier;
    for (CatalogueBody* body : catalogue.planetAll) {
      if (auto* planet = objectCast<Planet>(body)) {
        planetsByIdentifier[planet->identifier()].push_back(planet);
      }
    }
    for (const std::string& identifier : *identifiers) {
      const auto found = planetsByIdentifier.find(identifier);
      if (found == planetsByIdentifier.end()) continue;  // no such planet: dropped at the next save
      const std::vector<Planet*>& matches = found->second;
      for (Planet* planet : matches) {
        if (planet->isFavorite()) continue;  // named twice in the file
        planet->setIsFavorite(true);
        list.push_back(planet);
      }
    }
  }
  logger.log("Found " + std::to_string(list.size()) + " favorites.");
}

// The selection of the catalogue's bodies: the members of the chosen lists that pass the filter,
// each once, sorted (`planets`), and the rows, each planet followed by its moons (`rows`). Reads
// nothing but its arguments, so a load can make it on its own thread.
void makeSelection(const Catalogue& catalogue, const std::vector<std::string>& lists,
                   const ListFilterState& filter, std::vector<CatalogueBody*>& planets,
                   std::vector<CatalogueBody*>& rows) {
  planets.clear();
  rows.clear();
  const ListTest test(filter, &catalogue.searchIndex);
  // Bodies with a slot in the search index are marked in a flag per slot; others (bodies made
  // after the index) in a set.
  std::vector<char> selectedSlots(catalogue.searchIndex.size(), 0);
  std::unordered_set<const CatalogueBody*> selectedOthers;
  const auto selectOnce = [&](const CatalogueBody* body) {
    const int slot = body->searchSlot();
    if (slot >= 0 && static_cast<std::size_t>(slot) < selectedSlots.size()) {
      char& flag = selectedSlots[static_cast<std::size_t>(slot)];
      const bool fresh = flag == 0;
      flag = 1;
      return fresh;
    }
    return selectedOthers.insert(body).second;
  };
  for (const std::string& name : lists) {
    const auto list = catalogue.planetLists.find(name);
    if (list == catalogue.planetLists.end()) continue;
    const std::vector<CatalogueBody*>& members = list->second;
    for (std::size_t i = 0; i < members.size(); ++i) {
      // The members lie all over the heap and most fail the test at their first field: asking
      // for the ones ahead early lets their loads overlap instead of waiting for each in turn.
      if (i + kPrefetchAhead < members.size()) members[i + kPrefetchAhead]->prefetchSearchSlot();
      CatalogueBody* member = members[i];
      if (!test.passes(*member) || !selectOnce(member)) continue;
      planets.push_back(member);
    }
  }
  sortBodies(planets, filter);
  // A moon sorts as its planet, so it would stay right behind it in a stable sort of the rows: the
  // rows of the sorted selection, each planet followed by its moons, are that sort's result.
  rows.reserve(planets.size());
  for (CatalogueBody* member : planets) {
    rows.push_back(member);
    if (const auto* planet = objectCast<Planet>(member)) {
      rows.insert(rows.end(), planet->satellites().begin(), planet->satellites().end());
    }
  }
}

}  // namespace

struct PlanetManager::Load {
  Catalogue catalogue;
  std::vector<System*> systems;
  // The lists as published when the selection was made; the filter is the one every hand-over
  // leaves (ListFilterState's default).
  std::vector<std::string> lists;
  std::vector<CatalogueBody*> planetSelected;
  std::vector<CatalogueBody*> psoSelected;
};

PlanetManager::PlanetManager(Environment& environment, CatalogueDelegate* delegate)
    : environment_(environment),
      delegate_(delegate),
      updater_(std::make_unique<CatalogueUpdater>(environment, delegate)),
      publishedLists_(firstChosenLists()) {}

// Destroying a joinable std::thread would end the process. The load finishes with a task on the
// main thread, so joining from there before that task has run would never return.
PlanetManager::~PlanetManager() {
  if (loadThread_.joinable()) loadThread_.join();
}

std::string PlanetManager::getPathForFile(const std::string& fileName) const {
  return (std::filesystem::path(environment_.folders.documentsDirectory()) / fileName).string();
}

void PlanetManager::loadData() {
  std::lock_guard loading(loadMutex_);
  Logger& logger = environment_.logger;
  std::error_code ignored;
  std::filesystem::create_directories(environment_.folders.documentsDirectory(), ignored);
  std::filesystem::remove(getPathForFile("data.xml"), ignored);
  std::filesystem::remove(getPathForFile("datakepler.xml"), ignored);
  std::size_t stale = 0;
  for (const char* file : {kSystemsFile, kSystemsKeplerFile, kFavoritesFile}) {
    stale += removeStaleTemporaries(getPathForFile(file));
  }
  if (stale > 0) {
    logger.log("Removed " + std::to_string(stale) + " temporary files left by an earlier run.");
  }

  // Each file is read from the descriptor it was found a regular file on. One that is missing is
  // passed over in silence; one that is there but cannot be read says why.
  const std::string systemsPath = getPathForFile(kSystemsFile);
  RegularFile systems = RegularFile::open(systemsPath);
  if (!systems.isOpen()) {
    const auto bundled = environment_.folders.pathForResource("systems", "xml");
    if (!bundled || !copyFileAtomically(*bundled, systemsPath)) {
      logger.log("Cannot copy the bundled catalogue to " + systemsPath);
    }
    systems = RegularFile::open(systemsPath);
  }

  Load load;
  Catalogue& fresh = load.catalogue;
  CatalogueReader reader(fresh, environment_.strings, logger);
  if (!systems.isMissing()) reader.readFile(std::move(systems), systemsPath);
  const std::string keplerPath = getPathForFile(kSystemsKeplerFile);
  if (!environment_.settings.boolForKey("keplerdataignore")) {
    RegularFile kepler = RegularFile::open(keplerPath);
    if (!kepler.isMissing()) reader.readFile(std::move(kepler), keplerPath);
  }
  fresh.searchIndex.build(fresh.planetAll);
  logger.log("Loaded " + std::to_string(fresh.planetAll.size()) + " planets, " +
             std::to_string(fresh.systemAll.size()) + " systems");
  applyFavorites(fresh, readFavorites(getPathForFile(kFavoritesFile), logger), logger);
  load.systems.reserve(fresh.systemAll.size());
  for (const auto& system : fresh.systemAll) load.systems.push_back(system.get());
  {
    std::lock_guard published(publishedListsMutex_);
    load.lists = publishedLists_;
  }
  makeSelection(fresh, load.lists, ListFilterState{}, load.planetSelected, load.psoSelected);

  // The new catalogue becomes visible in one step, on the main thread, where every reader is.
  // The old one comes back in exchange and is destroyed here, off the main thread.
  environment_.mainThread.postAndWait([&] {
    adopt(load);
    if (delegate_ != nullptr) delegate_->loadPlanetsDone();
  });
}

void PlanetManager::loadDataInBackground() {
  // Moving the old thread out leaves loadThread_ empty, which matters because assigning over a
  // joinable thread ends the process. Each new thread joins its predecessor, so joining the latest
  // one waits for the whole chain.
  std::thread previous = std::move(loadThread_);
  loadThread_ = std::thread([this, previous = std::move(previous)]() mutable {
    if (previous.joinable()) previous.join();
    loadData();
  });
}

void PlanetManager::adopt(Load& load) {
  std::swap(catalogue_, load.catalogue);
  ++catalogueGeneration_;
  systemAll_.swap(load.systems);
  if (!planetListsSelectedMade_) {
    planetListsSelected_ = firstChosenLists();
    planetListsSelectedMade_ = true;
  }
  resetListFilter();
  // The user may have chosen other lists while the load ran.
  if (load.lists == planetListsSelected_) {
    planetSelected_.swap(load.planetSelected);
    psoSelected_.swap(load.psoSelected);
  } else {
    updateSelected();
  }
  isReady_ = true;
}

// Creates the list if the catalogue has none. It lives inside the catalogue, so a load replaces it
// and the favourites must be applied again.
std::vector<CatalogueBody*>& PlanetManager::favorites() {
  return catalogue_.planetLists[kFavoritesList];
}

void PlanetManager::readFavoritesFromFile() {
  Logger& logger = environment_.logger;
  applyFavorites(catalogue_, readFavorites(getPathForFile(kFavoritesFile), logger), logger);
}

bool PlanetManager::saveFavoritesToFile() {
  std::vector<std::string> identifiers;
  for (const CatalogueBody* member : favorites()) identifiers.push_back(member->identifier());
  const std::string path = getPathForFile(kFavoritesFile);
  if (writeFavoritesPlist(path, identifiers)) return true;
  environment_.logger.log("Cannot write " + path);
  return false;
}

// The flag and the list must change together, and the flag is flipped last because it decides the
// branch. The change stays in memory even if saving fails, and the selection is not rebuilt here.
void PlanetManager::toggleIsFavorite(Planet& planet) {
  std::vector<CatalogueBody*>& list = favorites();
  if (planet.isFavorite()) {
    list.erase(std::remove(list.begin(), list.end(), &planet), list.end());
  } else {
    list.push_back(&planet);
  }
  planet.setIsFavorite(!planet.isFavorite());
  saveFavoritesToFile();
}

// Makes a new test for each call, whereas updateSelected makes one over the search index and
// reuses it for every member.
bool PlanetManager::inList(const CatalogueBody& body) const { return ListTest().passes(body); }

int PlanetManager::compare(const CatalogueBody& body, const CatalogueBody& other) const {
  return compareBodies(body, other);
}

void PlanetManager::updateSelected() {
  makeSelection(catalogue_, planetListsSelected_, currentListFilter(), planetSelected_,
                psoSelected_);
  // Before the first hand-over the lists are not yet the user's: that one chooses the first ones.
  if (!planetListsSelectedMade_) return;
  std::lock_guard published(publishedListsMutex_);
  if (publishedLists_ != planetListsSelected_) publishedLists_ = planetListsSelected_;
}

}  // namespace halvorn
