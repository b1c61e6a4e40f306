#pragma once

#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>

#include "browser/list/PlanetCell.h"
#include "browser/list/PlanetCellDelegate.h"
#include "browser/list/PlanetListModel.h"

namespace halvorn::test {

// One row of the planet list as its delegate paints it, on a grey that no row pixel keeps.
inline QImage paintListRow(const PlanetCellDelegate& delegate, const PlanetListModel& model,
                           int row) {
  QImage image(768, PlanetCell::kRowHeight, QImage::Format_RGB32);
  image.fill(Qt::darkGray);
  QPainter painter(&image);
  QStyleOptionViewItem option;
  option.rect = image.rect();
  delegate.paint(&painter, option, model.index(row));
  return image;
}

}  // namespace halvorn::test
