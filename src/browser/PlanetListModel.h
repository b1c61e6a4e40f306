#pragma once

#include <QAbstractListModel>

namespace halvorn {

class CatalogueBody;
class PlanetManager;

// The store's current selection (psoSelected) as a list: one row per planet or moon, in order.
// It copies nothing: a reload after the store rebuilt its selection is all it needs.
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

 private:
  PlanetManager& store_;
};

}  // namespace halvorn
