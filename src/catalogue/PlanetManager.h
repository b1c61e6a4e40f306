#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueDelegate.h"
#include "catalogue/CatalogueUpdater.h"
#include "catalogue/Environment.h"
#include "catalogue/ListFilter.h"

namespace halvorn {

class System;
class Planet;
class CatalogueBody;

// The catalogue store: loads the catalogue files, keeps every system, planet and moon, the named
// lists and the favourites, and builds the current selection from the list-filter state.
//
// Threads: a load reads the files into a fresh Catalogue on a worker thread, applies the
// favourites to it and makes its selection there, for the chosen lists as the main thread last
// published them and the list filter as a load leaves it; then, in one task on the main thread, it
// replaces the store's catalogue, resets the list filter, takes the selection if it was made for
// the lists now chosen (or makes it anew) and calls `loadPlanetsDone`. The catalogue
// objects are therefore written only by the thread that builds them, before any other thread can
// see them, and afterwards only on the main thread; they carry no locks of their own. Every other
// member runs on the main thread, but for the published lists, which are guarded by a mutex.
class PlanetManager {
 public:
  PlanetManager(Environment& environment, CatalogueDelegate* delegate);
  ~PlanetManager();
  PlanetManager(const PlanetManager&) = delete;
  PlanetManager& operator=(const PlanetManager&) = delete;

  // Reloads everything on the calling thread, which must not be the main thread while the main
  // thread waits for this call; ends by handing the catalogue over on the main thread and calling
  // the delegate's `loadPlanetsDone` there, waiting for it. Loads never overlap: a second load
  // waits until the first has ended.
  void loadData();
  // Runs loadData on a new thread of the store's, after any background load still running. The
  // main thread must keep handling its tasks until the load has called `loadPlanetsDone`, and the
  // store must not be destroyed before.
  void loadDataInBackground();

  // Rebuilds planetSelected and psoSelected from planetListsSelected and the list filter, and
  // publishes the chosen lists for the next load to make its selection with.
  void updateSelected();

  // Whether the planet or moon passes the search text, the sort key's presence test and the
  // filters.
  bool inList(const CatalogueBody& body) const;
  // −1, 0 or +1 by the current sort key and order; a moon compares as its planet. A strict weak
  // ordering: missing numbers and missing dates are equal and below every value.
  int compare(const CatalogueBody& body, const CatalogueBody& other) const;

  // Favourites, kept in favorites.plist in the documents folder.
  void readFavoritesFromFile();
  // False when the file could not be written (the old one then stays as it was).
  bool saveFavoritesToFile();
  void toggleIsFavorite(Planet& planet);

  // The full path of a file in the documents folder.
  std::string getPathForFile(const std::string& fileName) const;

  const std::vector<System*>& systemAll() const { return systemAll_; }
  const std::vector<CatalogueBody*>& planetAll() const { return catalogue_.planetAll; }
  const std::map<std::string, std::vector<CatalogueBody*>>& planetLists() const {
    return catalogue_.planetLists;
  }
  // The screens change the chosen lists in place and then call updateSelected.
  std::vector<std::string>& planetListsSelected() { return planetListsSelected_; }
  const std::vector<CatalogueBody*>& planetSelected() const { return planetSelected_; }
  const std::vector<CatalogueBody*>& psoSelected() const { return psoSelected_; }
  System* solarSystem() const { return catalogue_.solarSystem; }
  Planet* earth() const { return catalogue_.earth; }
  // Set by the first load's hand-over and never cleared.
  bool isReady() const { return isReady_; }
  // Counts the catalogues taken over, 0 before the first. A load replaces every object, and a
  // new object may come to the address of an old one: an object is known by its address only
  // together with this number.
  std::uint64_t catalogueGeneration() const { return catalogueGeneration_; }

  // Catalogue updates from the data server (CatalogueUpdater): the check at every activation, the
  // download of the files it flagged, and the store of one downloaded file.
  void checkForUpdates() { updater_->checkForUpdates(); }
  void startDownloadingUpdates() { updater_->startDownloadingUpdates(); }
  bool decompressAndWriteToFile(std::string_view data, const std::string& fileName) {
    return updater_->decompressAndWriteToFile(data, fileName);
  }
  CatalogueUpdater& updater() { return *updater_; }

  Environment& environment() const { return environment_; }
  CatalogueDelegate* delegate() const { return delegate_; }
  // The delegate that the store and its updates answer from now on. On the main thread, where
  // every answer is given, so none is lost between the two.
  void answerTo(CatalogueDelegate* delegate) {
    delegate_ = delegate;
    updater_->setDelegate(delegate);
  }

 private:
  // A loaded catalogue with everything made for it off the main thread (PlanetManager.cpp).
  struct Load;
  // Takes the new catalogue and its selection, and gives back the old ones.
  void adopt(Load& load);
  std::vector<CatalogueBody*>& favorites();

  Environment& environment_;
  CatalogueDelegate* delegate_;
  Catalogue catalogue_;
  std::vector<System*> systemAll_;
  std::vector<std::string> planetListsSelected_;
  bool planetListsSelectedMade_ = false;
  std::vector<CatalogueBody*> planetSelected_;
  std::vector<CatalogueBody*> psoSelected_;
  bool isReady_ = false;
  std::uint64_t catalogueGeneration_ = 0;
  std::unique_ptr<CatalogueUpdater> updater_;

  // The chosen lists of the latest selection the main thread made, written there and read by a
  // load when it makes its selection.
  std::mutex publishedListsMutex_;
  std::vector<std::string> publishedLists_;

  // Held by a load from start to end, so that loads never overlap.
  std::mutex loadMutex_;
  // The latest background load; each one first waits for the one before it.
  std::thread loadThread_;
};

// The name of the application's store, which the application's set-up makes, hands to every
// module that needs it and keeps until the process ends; only the application reads this name.
// Tests make stores of their own.
extern PlanetManager* planetManager;

}  // namespace halvorn
