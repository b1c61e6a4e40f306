/*
 * Paints a list row from a stored picture, and fills a cell only when no stored picture matches.
 * paint() builds a key from the row's body, its size, the screen's ratio and the formatter's
 * settings, looks it up in rows_, and on a miss renders a cell into a picture and keeps that.
 * Anything new that changes how a row looks must join RowKey, or an outdated picture will be
 * shown. order_ and rows_ gain and lose their entries together.
 */
#include "browser/list/PlanetCellDelegate.h"

#include <QHashFunctions>
#include <QPainter>

#include "browser/BrowserContext.h"
#include "browser/list/PlanetListModel.h"
#include "catalogue/CatalogueBody.h"
#include "catalogue/NumberFormat.h"
#include "catalogue/ObjectCast.h"
#include "catalogue/Planet.h"
#include "catalogue/PlanetManager.h"
#include "toolkit/BlackTableViewController.h"
#include "toolkit/FocusFrame.h"

namespace halvorn {
namespace {
// About three pages of rows: what a keystroke taken back or a page scrolled back shows again.
constexpr qsizetype kRememberedRows = 56;
}  // namespace

// Mixes in the same fields that the defaulted operator== compares, so equal keys hash alike; a
// field added to RowKey belongs here too.
std::size_t qHash(const PlanetCellDelegate::RowKey& key, std::size_t seed) noexcept {
  seed = qHashMulti(seed, key.catalogue, key.body, key.favorite, key.hideErrorBars,
                    key.size.width(), key.size.height(), key.ratio);
  return qHashRange(key.units.begin(), key.units.end(), seed);
}

PlanetCellDelegate::PlanetCellDelegate(BrowserContext& context, QObject* parent)
    : QStyledItemDelegate(parent),
      store_(context.store),
      format_(context.format),
      cell_(context.format, context.idiom, context.images),
      phoneCell_(context.format, DeviceIdiom::Phone, context.images) {
  cell_.didLoad();
  phoneCell_.didLoad();
}

// A width of 959 gets phoneCell_, 960 gets cell_. cell_ has the context's idiom, so where that is
// Phone both branches give the phone layout.
PlanetCell& PlanetCellDelegate::cellForWidth(int width) const {
  return width >= PlanetCell::kTabletRowLeastWidth ? cell_ : phoneCell_;
}

PlanetCellDelegate::RowKey PlanetCellDelegate::keyFor(const CatalogueBody& body, QSize size,
                                                      qreal ratio) const {
  RowKey key;
  key.catalogue = store_.catalogueGeneration();
  key.body = &body;
  // A moon casts to null here and counts as not favourite.
  const auto* planet = objectCast<Planet>(&body);
  key.favorite = planet != nullptr && planet->isFavorite();
  key.hideErrorBars = format_.hideErrorBars();
  for (int i = 0; i < kUnitCounterCount; ++i)
    key.units[static_cast<std::size_t>(i)] = format_.counter(static_cast<UnitCounter>(i));
  key.size = size;
  key.ratio = ratio;
  return key;
}

void PlanetCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
  auto* body = index.data(PlanetListModel::kBodyRole).value<CatalogueBody*>();
  // The list's viewport leaves its background to the rows, so a row paints all its pixels.
  if (body == nullptr || option.rect.height() < 2) {
    painter->fillRect(option.rect, BlackTableViewController::kDarkGray);
    return;
  }
  // One pixel of the row is the separator, in the list's dark grey.
  const QRect row = option.rect;
  const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
  const RowKey key = keyFor(*body, row.size(), ratio);
  auto found = rows_.constFind(key);
  if (found == rows_.constEnd()) {
    PlanetCell& cell = cellForWidth(row.width());
    cell.setBody(body);
    // Device pixels: a row of 960 by 57 at a ratio of 2 needs a picture of 1920 by 114.
    const QSize pixels = (QSizeF(row.size()) * ratio).toSize();
    QImage picture;
    if (rows_.size() >= kRememberedRows && !order_.isEmpty())
      picture = rows_.take(order_.takeFirst());
    // The cell paints every pixel of its row, so a reused picture needs no clearing.
    if (picture.size() != pixels) picture = QImage(pixels, QImage::Format_RGB32);
    // Set before the painter opens, so that the cell paints in logical pixels on a picture of
    // device pixels.
    picture.setDevicePixelRatio(ratio);
    {
      // The block ends this painter before the picture is stored, since a QImage copied while it
      // is being painted on is copied in full.
      QPainter rowPainter(&picture);
      const QRect content(0, 0, row.width(), row.height() - 1);
      cell.paint(rowPainter, content, style_);
      rowPainter.fillRect(QRect(0, content.height(), row.width(), 1),
                          BlackTableViewController::kDarkGray);
    }
    order_.append(key);
    found = rows_.insert(key, picture);
  }
  painter->drawImage(row.topLeft(), *found);
  // The focus frame goes over the drawn picture and not into it, so moving the focus needs no new
  // picture and no field in the key.
  if (option.state.testFlag(QStyle::State_HasFocus))
    paintFocusFrame(*painter, row.adjusted(0, 0, 0, -1));
}

QSize PlanetCellDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
  return {0, PlanetCell::kRowHeight};
}

}  // namespace halvorn
