#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace halvorn {

class CatalogueBody;
class System;

// The catalogue store as the shell uses it: loads, update checks and downloads, and the
// collections and list-filter state that the URL handler and the main menu read and widen.
// The application forwards these to the process-wide store; tests give a fake.
class CatalogueStore {
 public:
  virtual ~CatalogueStore() = default;

  // Runs a full load on a new background thread. It ends with the delegate's loadPlanetsDone on
  // the main thread, with the loading thread waiting for it.
  virtual void startLoad() = 0;
  // The answers arrive on the main thread as the delegate's updateAvailable, noUpdateAvailable,
  // noStatDataAvailable or downloadFailed.
  virtual void checkForUpdates() = 0;
  virtual void startDownloadingUpdates() = 0;

  virtual std::vector<const System*> systemAll() const = 0;
  // The store's own objects, which the screens it opens show and change (favourites).
  virtual std::vector<CatalogueBody*> planetAll() const = 0;
  virtual std::vector<std::string> listNames() const = 0;
  virtual std::size_t listSize(const std::string& name) const = 0;
  virtual std::size_t selectedCount() const = 0;
  virtual bool isSelected(const CatalogueBody& body) const = 0;
  virtual bool hasPositionInGalaxy(const System& system) const = 0;

  // Sort key 9, all filters off, order descending, no search text.
  virtual void resetListFilter() = 0;
  virtual void setFilterText(const std::string& text) = 0;
  virtual void chooseLists(const std::vector<std::string>& names) = 0;
  virtual void updateSelected() = 0;
};

}  // namespace halvorn
