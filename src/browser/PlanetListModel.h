#pragma once

#include <QAbstractListModel>
#include <vector>

namespace halvorn {

class CatalogueBody;
class PlanetManager;
class System;

// The store's current selection (psoSelected) as a list: one row per planet or moon, in order.
// It copies nothing: a reload after the store rebuilt its selection is all it needs. When the
// search text is exactly a system's identifier (as "Known planets in system" and the URL
// scheme's "/all" set it), only that system's rows stay: the store's search matches parts of
// names, so "Kepler-1" would also bring Kepler-10 to Kepler-19.
class PlanetListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  static constexpr int kBodyRole = Qt::UserRole + 1;

  explicit PlanetListModel(PlanetManager& store, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  CatalogueBody* bodyAt(int row) const;
  // The selection changed.
  void reload();
  // The system the rows are restricted to, or null.
  const System* exactSystem() const { return exactSystem_; }

 private:
  const System* systemNamedBySearch() const;

  PlanetManager& store_;
  const System* exactSystem_ = nullptr;
  // The rows of psoSelected that belong to exactSystem_.
  std::vector<CatalogueBody*> systemRows_;
};

}  // namespace halvorn
