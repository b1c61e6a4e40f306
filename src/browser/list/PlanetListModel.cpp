/*
 * Serves the list's rows from one of two sources: the store's selection itself, or systemRows_
 * while exactSystem_ is set. reload() makes that choice, and rowCount() and bodyAt() both follow
 * exactSystem_, so they agree on the source between reloads.
 */
#include "browser/list/PlanetListModel.h"

#include "catalogue/CatalogueBody.h"
#include "catalogue/ListFilter.h"
#include "catalogue/PlanetManager.h"
#include "catalogue/System.h"

namespace halvorn {

PlanetListModel::PlanetListModel(PlanetManager& store, QObject* parent)
    : QAbstractListModel(parent), store_(store) {}

int PlanetListModel::rowCount(const QModelIndex& parent) const {
  // A valid parent is a row, and rows of a flat list have no children.
  if (parent.isValid()) return 0;
  return static_cast<int>(exactSystem_ != nullptr ? systemRows_.size()
                                                  : store_.psoSelected().size());
}

CatalogueBody* PlanetListModel::bodyAt(int row) const {
  const auto& selected = exactSystem_ != nullptr ? systemRows_ : store_.psoSelected();
  return row >= 0 && row < static_cast<int>(selected.size())
             ? selected[static_cast<std::size_t>(row)]
             : nullptr;
}

QVariant PlanetListModel::data(const QModelIndex& index, int role) const {
  // An invalid index has row -1, for which bodyAt() gives null and the view gets an empty value.
  CatalogueBody* body = bodyAt(index.row());
  if (body == nullptr) return {};
  if (role == Qt::DisplayRole) return QString::fromStdString(body->identifier());
  if (role == kBodyRole) return QVariant::fromValue(body);
  return {};
}

// Also null when no system has that identifier, in which case the whole selection is listed.
const System* PlanetListModel::systemNamedBySearch() const {
  if (restriction_.empty() || filterText != restriction_) return nullptr;
  for (const System* system : store_.systemAll()) {
    if (system->identifier() == restriction_) return system;
  }
  return nullptr;
}

void PlanetListModel::reload() {
  beginResetModel();
  exactSystem_ = systemNamedBySearch();
  systemRows_.clear();
  if (exactSystem_ != nullptr) {
    for (CatalogueBody* body : store_.psoSelected()) {
      if (body->system() == exactSystem_) systemRows_.push_back(body);
    }
  }
  endResetModel();
}

}  // namespace halvorn
