#include "browser/PlanetCellDelegate.h"

#include <QPainter>

#include "browser/BrowserContext.h"
#include "browser/PlanetListModel.h"
#include "catalogue/CatalogueBody.h"
#include "shell/BlackTableViewController.h"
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
  // The list's viewport leaves its background to the rows, so a row paints all its pixels.
  if (body == nullptr || option.rect.height() < 2) {
    painter->fillRect(option.rect, BlackTableViewController::kDarkGray);
    return;
  }
  cell_.setBody(body);
  // One pixel of the row is the separator, in the list's dark grey.
  const QRect row = option.rect;
  const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
  const QString key = cell_.contentKey() + QString::number(row.width()) + u'x' +
                      QString::number(row.height()) + u'@' + QString::number(ratio);
  auto found = rows_.constFind(key);
  if (found == rows_.constEnd()) {
    const QSize pixels = (QSizeF(row.size()) * ratio).toSize();
    QImage picture;
    if (rows_.size() >= kRememberedRows && !order_.isEmpty())
      picture = rows_.take(order_.takeFirst());
    // The cell paints every pixel of its row, so a reused picture needs no clearing.
    if (picture.size() != pixels) picture = QImage(pixels, QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    {
      QPainter rowPainter(&picture);
      const QRect content(0, 0, row.width(), row.height() - 1);
      cell_.paint(rowPainter, content, style_);
      rowPainter.fillRect(QRect(0, content.height(), row.width(), 1),
                          BlackTableViewController::kDarkGray);
    }
    order_.append(key);
    found = rows_.insert(key, picture);
  }
  painter->drawImage(row.topLeft(), *found);
  if (option.state.testFlag(QStyle::State_HasFocus))
    paintFocusFrame(*painter, row.adjusted(0, 0, 0, -1));
}

QSize PlanetCellDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
  return {0, PlanetCell::kRowHeight};
}

}  // namespace halvorn
