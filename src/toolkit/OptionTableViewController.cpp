/*
 * Feeds a dark table from a list of ready-made cells, one row for each, and keeps the size it asks
 * of a popover in step with that list. Adding a cell, appearing, resizing and showing all end in
 * relayout(), which signals only when the wanted size differs from the last one reported.
 */
#include "toolkit/OptionTableViewController.h"

#include <QCoreApplication>

namespace halvorn {

OptionTableViewController::OptionTableViewController(QWidget* parent)
    : TableViewController(parent) {
  tableView()->setBackgroundColor(BlackTableViewController::kDarkGray);
  tableView()->setSeparatorColor(BlackTableViewController::kDarkGray);
  setTitle(QCoreApplication::translate("Localizable", "Options"));
}

void OptionTableViewController::addCell(CellPtr cell) {
  cells_.push_back(std::move(cell));
  tableView()->reloadData();
  relayout();
}

QSize OptionTableViewController::preferredContentSize() const {
  // Three cells give 320 by 120; 28 cells would need 1120 and are held at 1100.
  const long height = static_cast<long>(kRowHeight) * static_cast<long>(cells_.size());
  return {kPopoverWidth, static_cast<int>(std::min<long>(height, kPopoverMaxHeight))};
}

void OptionTableViewController::viewWillAppear(bool animated) {
  setPrefersNavigationBarHidden(false);
  tableView()->reloadData();
  relayout();
  TableViewController::viewWillAppear(animated);
}

int OptionTableViewController::numberOfRowsInSection(int) const {
  return static_cast<int>(cells_.size());
}

CellPtr OptionTableViewController::cellForRowAtIndexPath(TableView&, IndexPath path) {
  if (path.row < 0 || path.row >= static_cast<int>(cells_.size())) return nullptr;
  return cells_[path.row];
}

void OptionTableViewController::willDisplayCell(TableViewCell& cell, IndexPath) {
  cell.setBackgroundColor(Qt::black);
}

void OptionTableViewController::resizeEvent(QResizeEvent* event) {
  TableViewController::resizeEvent(event);
  relayout();
}

void OptionTableViewController::showEvent(QShowEvent* event) {
  TableViewController::showEvent(event);
  relayout();
}

// Every layout pass tells a popover frame the size for the cells there are now.
void OptionTableViewController::relayout() {
  const QSize size = preferredContentSize();
  // The size is stored before the signal goes out, so a listener that resizes this view comes back
  // here and stops at the comparison.
  if (size == reportedSize_) return;
  reportedSize_ = size;
  emit preferredContentSizeChanged();
}

}  // namespace halvorn
