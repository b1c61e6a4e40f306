#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QStyledItemDelegate>

#include "browser/PlanetCell.h"
#include "browser/PlanetCellStyle.h"

namespace halvorn {

class BrowserContext;

// Paints the list's rows with a PlanetCell filled for each row as it is painted; the fonts and the
// texts laid out for earlier rows are kept in the delegate's style, and the last few dozen rows'
// pictures by their content.
class PlanetCellDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit PlanetCellDelegate(BrowserContext& context, QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  // Only the height: the list gives every row its viewport's width, whatever the width was when
  // the hint was first asked for (with or without a vertical scroll bar).
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  PlanetCellStyle& style() const { return style_; }

 private:
  // One cell, refilled for every row (painting is on the main thread only).
  mutable PlanetCell cell_;
  mutable PlanetCellStyle style_;
  // Rows painted a moment ago, by their content and size: a page scrolled back to or a search
  // text typed and taken back shows them again without laying them out.
  mutable QHash<QString, QImage> rows_;
  // The keys of rows_, oldest first: the oldest row gives its picture's memory to the next new
  // row, so scrolling onto rows not shown before allocates no pictures once the cache is full.
  mutable QList<QString> order_;
};

}  // namespace halvorn
