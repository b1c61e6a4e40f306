#include "browser/PlanetCellDelegate.h"

#include <QPainter>

#include "browser/BrowserContext.h"
#include "browser/PlanetListModel.h"
#include "catalogue/CatalogueBody.h"

namespace halvorn {

PlanetCellDelegate::PlanetCellDelegate(BrowserContext& context, QObject* parent)
    : QStyledItemDelegate(parent), cell_(context.format, context.idiom, context.images) {
  cell_.didLoad();
}

void PlanetCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
  auto* body = static_cast<CatalogueBody*>(index.data(PlanetListModel::kBodyRole).value<void*>());
  if (body == nullptr) return;
  cell_.setBody(body);
  // One pixel of the row is the separator, in the list's dark grey.
  cell_.paint(*painter, option.rect.adjusted(0, 0, 0, -1), style_);
}

QSize PlanetCellDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
  return {0, PlanetCell::kRowHeight};
}

}  // namespace halvorn
