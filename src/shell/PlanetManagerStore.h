#pragma once

#include <memory>

#include "catalogue/PlanetManager.h"
#include "shell/CatalogueStore.h"

namespace halvorn {

// The shell's view of the process-wide catalogue store. Making it makes `planetManager`; the store
// is meant to live until the process ends.
class PlanetManagerStore : public CatalogueStore {
 public:
  PlanetManagerStore(Environment& environment, CatalogueDelegate& delegate);
  ~PlanetManagerStore() override;

  PlanetManager& manager() { return *manager_; }

  void startLoad() override { manager_->loadDataInBackground(); }
  void checkForUpdates() override { manager_->checkForUpdates(); }
  void startDownloadingUpdates() override { manager_->startDownloadingUpdates(); }

  std::vector<const System*> systemAll() const override;
  std::vector<CatalogueBody*> planetAll() const override;
  std::vector<std::string> listNames() const override;
  std::size_t listSize(const std::string& name) const override;
  std::size_t selectedCount() const override { return manager_->planetSelected().size(); }
  bool isSelected(const CatalogueBody& body) const override;
  bool hasPositionInGalaxy(const System& system) const override;

  void resetListFilter() override;
  void setFilterText(const std::string& text) override;
  void chooseLists(const std::vector<std::string>& names) override;
  void updateSelected() override { manager_->updateSelected(); }

 private:
  std::unique_ptr<PlanetManager> manager_;
};

}  // namespace halvorn
