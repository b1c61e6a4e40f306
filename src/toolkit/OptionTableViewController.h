#pragma once

#include <vector>

#include "toolkit/BlackTableViewController.h"

namespace halvorn {

// A one-section table of ready-made option cells, for a popover or a pushed screen. Fill cells()
// before showing it; cells added later show at the next viewWillAppear or reloadData.
class OptionTableViewController : public TableViewController {
  Q_OBJECT

 public:
  static constexpr int kRowHeight = 40;
  static constexpr int kPopoverWidth = 320;
  static constexpr int kPopoverMaxHeight = 1100;

  explicit OptionTableViewController(QWidget* parent = nullptr);

  std::vector<CellPtr>& cells() { return cells_; }
  const std::vector<CellPtr>& cells() const { return cells_; }
  // Appends a cell and shows it at once.
  void addCell(CellPtr cell);

  // 320 wide, 40 per cell, at most 1100 high.
  QSize preferredContentSize() const override;
  void viewWillAppear(bool animated) override;

  int numberOfRowsInSection(int section) const override;
  CellPtr cellForRowAtIndexPath(TableView& table, IndexPath path) override;
  int heightForRowAtIndexPath(IndexPath) const override { return kRowHeight; }
  void willDisplayCell(TableViewCell& cell, IndexPath path) override;
  // Rows are never selected: the controls inside the cells take the clicks.
  bool willSelectRowAtIndexPath(IndexPath) override { return false; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void relayout();

  std::vector<CellPtr> cells_;
  QSize reportedSize_;
};

}  // namespace halvorn
