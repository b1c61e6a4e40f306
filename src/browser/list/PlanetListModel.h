#pragma once

#include <QAbstractListModel>
#include <string>
#include <vector>

namespace halvorn {

class CatalogueBody;
class PlanetManager;
class System;

// The store's current selection (psoSelected) as a list: one row per planet or moon, in order.
// It copies nothing: a reload after the store rebuilt its selection is all it needs. A list
// opened for one system (the URL scheme's "/all", which "Known planets in system" uses) keeps
// only that system's rows while the search text is still its identifier: the store's search
// matches parts of names, so "Kepler-1" would also bring Kepler-10 to Kepler-19. Typed text
// lists what the store's selection holds.
class PlanetListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  // The row's CatalogueBody*.
  static constexpr int kBodyRole = Qt::UserRole + 1;

  explicit PlanetListModel(PlanetManager& store, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  CatalogueBody* bodyAt(int row) const;
  // The selection changed.
  void reload();
  // Keeps the rows of the system with this identifier while the search text equals it; an empty
  // identifier (or another search text) lists the whole selection. Takes effect at the next reload.
  void restrictToSystem(std::string identifier) { restriction_ = std::move(identifier); }
  // The system the rows are restricted to, or null.
  const System* exactSystem() const { return exactSystem_; }

 private:
  const System* systemNamedBySearch() const;

  PlanetManager& store_;
  std::string restriction_;
  const System* exactSystem_ = nullptr;
  // The rows of psoSelected that belong to exactSystem_.
  std::vector<CatalogueBody*> systemRows_;
};

}  // namespace halvorn
