#pragma once

#include <QStyledItemDelegate>

#include "browser/PlanetCell.h"

namespace halvorn {

class BrowserContext;

// Paints the list's rows with a PlanetCell filled for each row as it is painted.
class PlanetCellDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit PlanetCellDelegate(BrowserContext& context, QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  // One cell, refilled for every row (painting is on the main thread only).
  mutable PlanetCell cell_;
};

}  // namespace halvorn
