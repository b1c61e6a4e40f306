#pragma once

#include <QPointer>
#include <memory>
#include <vector>

#include "browser/detail/PlanetDetailCell.h"
#include "toolkit/BlackTableViewController.h"

namespace halvorn {

class BrowserContext;
class Navigation;
class PlanetDetailDataRow;

// The common part of the planet and moon tables: the shared visual rows on top of section 0, the
// data rows below, taps routed to the row's pushDetailTo, and the universe view's navigation
// controllers when the table is shown in a popover over it.
class DetailController : public BlackTableViewController, public CellSizeListener {
  Q_OBJECT

 public:
  static constexpr int kDataRowHeight = 35;

  explicit DetailController(BrowserContext& context, QWidget* parent = nullptr);
  ~DetailController() override;

  Navigation* universeNavigationController() const { return universeNavigationController_; }
  void setUniverseNavigationController(Navigation* navigation) {
    universeNavigationController_ = navigation;
  }
  Navigation* universePopoverNavigationController() const {
    return universePopoverNavigationController_;
  }
  void setUniversePopoverNavigationController(Navigation* navigation) {
    universePopoverNavigationController_ = navigation;
  }
  // Where taps push when the table is not in a navigation stack (tests, a bare window).
  void setFallbackNavigation(Navigation* navigation) { fallbackNavigation_ = navigation; }

  // Table data source.
  CellPtr cellForRowAtIndexPath(TableView& table, IndexPath path) override;
  int heightForRowAtIndexPath(IndexPath path) const override;
  void willDisplayCell(TableViewCell& cell, IndexPath path) override;
  void didSelectRowAtIndexPath(IndexPath path) override;

  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // A row changed its height by itself: the table is reloaded once control returns to the event
  // loop, so that a row may report from inside the table's own layout.
  void cellSizeUpdate(PlanetDetailCell& cell) override;
  bool sizeUpdatePending() const { return sizeUpdatePending_; }

  const std::vector<std::shared_ptr<PlanetDetailCell>>& visualRows() const { return *visual_; }

 protected:
  // Subclasses name their visual rows once, when made.
  void setVisualRows(const std::vector<std::shared_ptr<PlanetDetailCell>>& rows) {
    visual_ = &rows;
  }
  int visualRowCount() const { return static_cast<int>(visual_->size()); }
  // Gives a data row its object.
  virtual void fillDataRow(PlanetDetailDataRow& row) = 0;
  // Gives the shared visual rows this table's object where another table left them another one.
  virtual void showOwnObjectInVisualRows() = 0;
  // Whether a tap on the row opens its screen inside the universe view's popover.
  virtual bool opensInsidePopover(IndexPath) const { return false; }

 public:
  // Whether this table is the one showing the shared visual rows (from its appearance on).
  bool showsVisualRows() const { return ownsVisualRows_; }

 protected:
  void reloadSizes();
  // Lets go of the shared rows when the table goes while showing them; subclasses call it from
  // their destructors.
  void releaseVisualRows();

  BrowserContext& context_;

 private:
  void takeVisualRows(bool take);
  Navigation* navigationFor(IndexPath path);

  const std::vector<std::shared_ptr<PlanetDetailCell>>* visual_ = nullptr;
  Navigation* universeNavigationController_ = nullptr;
  Navigation* universePopoverNavigationController_ = nullptr;
  Navigation* fallbackNavigation_ = nullptr;
  bool ownsVisualRows_ = false;
  bool sizeUpdatePending_ = false;
};

}  // namespace halvorn
