#pragma once

#include <functional>

#include "catalogue/PlanetManager.h"
#include "shell/CatalogueStore.h"

namespace halvorn {

// The shell's view of a catalogue store that others own.
class PlanetManagerStore : public CatalogueStore {
 public:
  // `startLoad` begins a load in the owner's way; the store's own background load when empty.
  explicit PlanetManagerStore(PlanetManager& manager, std::function<void()> startLoad = {})
      : manager_(manager), startLoad_(std::move(startLoad)) {}

  PlanetManager& manager() { return manager_; }

  void startLoad() override;
  void checkForUpdates() override { manager_.checkForUpdates(); }
  void startDownloadingUpdates() override { manager_.startDownloadingUpdates(); }

  std::vector<const System*> systemAll() const override;
  std::vector<CatalogueBody*> planetAll() const override;
  std::vector<std::string> listNames() const override;
  std::size_t listSize(const std::string& name) const override;
  std::size_t selectedCount() const override { return manager_.planetSelected().size(); }
  bool isSelected(const CatalogueBody& body) const override;
  bool hasPositionInGalaxy(const System& system) const override;

  void resetListFilter() override;
  void setFilterText(const std::string& text) override;
  void chooseLists(const std::vector<std::string>& names) override;
  void updateSelected() override { manager_.updateSelected(); }

 private:
  PlanetManager& manager_;
  std::function<void()> startLoad_;
};

}  // namespace halvorn
