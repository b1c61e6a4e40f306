#include "browser/PlanetCellDelegate.h"

#include <QPainter>

#include "browser/BrowserContext.h"
#include "browser/PlanetListModel.h"
#include "catalogue/CatalogueBody.h"
#include "shell/FocusFrame.h"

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
  cell_.paint(*painter, option.rect.adjusted(0, 0, 0, -1));
  if (option.state.testFlag(QStyle::State_HasFocus)) {
    paintFocusFrame(*painter, option.rect.adjusted(0, 0, 0, -1));
  }
}

QSize PlanetCellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  return {option.rect.width(), PlanetCell::kRowHeight};
}

}  // namespace halvorn
