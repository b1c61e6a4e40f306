#pragma once

#include "toolkit/BlackTableViewController.h"

namespace halvorn {

class PlanetManager;

// The Lists/Sort/Filter screen: the named lists to show (several at once), one of 14 sort keys,
// the order and any of 13 filters. It writes the store's chosen lists and the list-filter state
// directly and keeps no copy of its own; the list rebuilds its selection when shown again.
class PlanetSortController : public BlackTableViewController {
  Q_OBJECT

 public:
  enum SectionIndex { kListsSection, kSortSection, kOrderSection, kFilterSection };
  static constexpr int kRowHeight = 38;
  static inline const QString kReuseIdentifier = QStringLiteral("CellSort");

  explicit PlanetSortController(PlanetManager& store, QWidget* parent = nullptr);

  // The localised name of a sort key; the empty text outside 0 to 13.
  static QString getNameForIndex(int index);

  int numberOfSections() const override { return 4; }
  int numberOfRowsInSection(int section) const override;
  QString titleForHeaderInSection(int section) const override;
  int heightForRowAtIndexPath(IndexPath) const override { return kRowHeight; }
  CellPtr cellForRowAtIndexPath(TableView& table, IndexPath path) override;
  void willDisplayCell(TableViewCell& cell, IndexPath path) override;
  void didSelectRowAtIndexPath(IndexPath path) override;

  // The text and mark of a row, as the screen shows them.
  QString textForRow(IndexPath path) const;
  bool isMarked(IndexPath path) const;

 private:
  // The list name of a row of the first section, in the store's order.
  std::string listNameAt(int row) const;

  PlanetManager& store_;
};

}  // namespace halvorn
