#include "browser/PlanetCellDelegate.h"

#include <QPainter>

#include "browser/BrowserContext.h"
#include "browser/PlanetListModel.h"
#include "catalogue/CatalogueBody.h"
#include "shell/FocusFrame.h"

namespace halvorn {
namespace {
// About three pages of rows: what a keystroke taken back or a page scrolled back shows again.
constexpr qsizetype kRememberedRows = 56;
}  // namespace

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
  const QRect row = option.rect.adjusted(0, 0, 0, -1);
  if (row.isEmpty()) return;
  const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
  const QString key = cell_.contentKey() + QString::number(row.width()) + u'x' +
                      QString::number(row.height()) + u'@' + QString::number(ratio);
  auto found = rows_.constFind(key);
  if (found == rows_.constEnd()) {
    QImage picture((QSizeF(row.size()) * ratio).toSize(), QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    {
      QPainter rowPainter(&picture);
      cell_.paint(rowPainter, QRect(QPoint(0, 0), row.size()), style_);
    }
    if (rows_.size() >= kRememberedRows) rows_.clear();
    found = rows_.insert(key, picture);
  }
  painter->drawImage(row.topLeft(), *found);
  if (option.state.testFlag(QStyle::State_HasFocus)) paintFocusFrame(*painter, row);
}

QSize PlanetCellDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
  return {0, PlanetCell::kRowHeight};
}

}  // namespace halvorn
