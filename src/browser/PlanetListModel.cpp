/*
 * Presents the store's selection as a flat list, reading psoSelected() anew on each call. Whoever
 * changes the selection must call reload afterwards, or attached views keep working with the old
 * row count.
 */
#include "browser/PlanetListModel.h"

#include "catalogue/CatalogueBody.h"
#include "catalogue/PlanetManager.h"

namespace halvorn {

PlanetListModel::PlanetListModel(PlanetManager& store, QObject* parent)
    : QAbstractListModel(parent), store_(store) {}

int PlanetListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(store_.psoSelected().size());
}

CatalogueBody* PlanetListModel::bodyAt(int row) const {
  const auto& selected = store_.psoSelected();
  // A row outside the selection, such as -1 from an invalid index, gives null, which data() turns
  // into an empty value.
  return row >= 0 && row < static_cast<int>(selected.size()) ? selected[static_cast<std::size_t>(row)]
                                                            : nullptr;
}

QVariant PlanetListModel::data(const QModelIndex& index, int role) const {
  CatalogueBody* body = bodyAt(index.row());
  if (body == nullptr) return {};
  if (role == Qt::DisplayRole) return QString::fromStdString(body->identifier());
  // Readers must cast the void pointer back to CatalogueBody*, the exact type stored.
  if (role == kBodyRole) return QVariant::fromValue(static_cast<void*>(body));
  return {};
}

void PlanetListModel::reload() {
  beginResetModel();
  endResetModel();
}

}  // namespace halvorn
