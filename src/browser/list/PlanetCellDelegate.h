#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QSize>
#include <QStyledItemDelegate>
#include <array>
#include <cstdint>

#include "browser/list/PlanetCell.h"
#include "browser/list/PlanetCellStyle.h"
#include "catalogue/NumberFormatUnits.h"

namespace halvorn {

class BrowserContext;
class CatalogueBody;
class NumberFormat;
class PlanetManager;

// Paints the list's rows with a PlanetCell filled for each row as it is painted; the fonts and the
// texts laid out for earlier rows are kept in the delegate's style, and the last few dozen rows'
// pictures by what they show.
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
  // The cell that paints a row of this width: the tablet's only where its row has the room for
  // its values at the captions' size, the phone's (which the tablet's list also has) below it.
  PlanetCell& cellForWidth(int width) const;

  // Everything a row's picture depends on. The body's values stay as they are for as long as its
  // catalogue is the store's; what can change meanwhile (the favourite mark, the units chosen
  // with taps, the error bars' switch) is named here, so a row is known without formatting it.
  struct RowKey {
    std::uint64_t catalogue = 0;
    const CatalogueBody* body = nullptr;
    bool favorite = false;
    bool hideErrorBars = false;
    std::array<std::int32_t, kUnitCounterCount> units{};
    QSize size;
    qreal ratio = 1;
    friend bool operator==(const RowKey&, const RowKey&) = default;
  };

 private:
  RowKey keyFor(const CatalogueBody& body, QSize size, qreal ratio) const;

  const PlanetManager& store_;
  const NumberFormat& format_;
  // One cell per row layout, refilled for every row (painting is on the main thread only).
  mutable PlanetCell cell_;
  mutable PlanetCell phoneCell_;
  mutable PlanetCellStyle style_;
  // Rows painted a moment ago: a page scrolled back to or a search text typed and taken back
  // shows them again without filling a cell or laying it out.
  mutable QHash<RowKey, QImage> rows_;
  // The keys of rows_, oldest first: the oldest row gives its picture's memory to the next new
  // row, so scrolling onto rows not shown before allocates no pictures once the cache is full.
  mutable QList<RowKey> order_;
};

std::size_t qHash(const PlanetCellDelegate::RowKey& key, std::size_t seed = 0) noexcept;

}  // namespace halvorn
