/*
 * Runs a table whose section 0 starts with a set of rows shared with other tables, followed by
 * recycled data rows. The flag ownsVisualRows_ decides whether this table hands the shared rows
 * out: it is set when the view appears, cleared when it disappears, and each such change reloads
 * the table so that its cells agree with the flag. Row heights are read straight from the shared
 * rows, and a height change reported by a row leads to a queued reload. A tap is matched to a
 * navigation controller and then left to the row itself.
 */
#include "browser/detail/DetailController.h"

#include <QMetaObject>
#include <QPushButton>

#include "browser/BrowserContext.h"
#include "browser/detail/PlanetDetailDataRow.h"
#include "platform/ObjectImages.h"
#include "toolkit/Navigation.h"

namespace halvorn {
namespace {
QPushButton* disclosureButton() {
  auto* button = new QPushButton;
  button->setFlat(true);
  button->setFocusPolicy(Qt::NoFocus);
  button->setStyleSheet(QStringLiteral("border: none; background: transparent;"));
  // The button falls back to a text glyph when the image is null, so it never ends up empty.
  const QImage image = NamedImageCache::shared().image(QStringLiteral("whitedisclosure.png"));
  if (!image.isNull()) {
    button->setIcon(QPixmap::fromImage(image));
    button->setIconSize(QSize(24, 24));
  } else {
    button->setText(QStringLiteral("\u203A"));
  }
  return button;
}
}  // namespace

DetailController::DetailController(BrowserContext& context, QWidget* parent)
    : BlackTableViewController(parent), context_(context) {}

DetailController::~DetailController() = default;

CellPtr DetailController::cellForRowAtIndexPath(TableView& table, IndexPath path) {
  // Data rows count from the end of the visual rows in section 0 and from zero elsewhere. With 4
  // visual rows, path.row 6 in section 0 becomes data row 2, while path.row 6 in section 1 stays
  // 6.
  const int visual = path.section == 0 ? visualRowCount() : 0;
  if (path.section == 0 && path.row < visual) {
    // Without ownership the rows may sit in another table's viewport, so no cell is given;
    // heightForRowAtIndexPath still counts their heights.
    if (!ownsVisualRows_) return nullptr;
    const auto& row = (*visual_)[static_cast<std::size_t>(path.row)];
    row->setSizeCallback(this);
    return row;
  }
  std::shared_ptr<PlanetDetailDataRow> row = std::dynamic_pointer_cast<PlanetDetailDataRow>(
      table.dequeueReusableCell(PlanetDetailDataRow::kReuseIdentifier));
  // A dequeued row still has its button; attaching another here would repeat the work on each
  // reuse.
  if (!row) {
    row = makeCell<PlanetDetailDataRow>(context_);
    QPushButton* button = disclosureButton();
    row->setAccessoryView(button);
    attachAccessoryButton(button);
  }
  // Row and section must be set before fillDataRow, because the row chooses its content from both
  // at the moment it receives its object.
  row->setRow(path.row - visual);
  row->setSection(path.section);
  fillDataRow(*row);
  return row;
}

int DetailController::heightForRowAtIndexPath(IndexPath path) const {
  if (path.section == 0 && path.row < visualRowCount()) {
    return static_cast<int>((*visual_)[static_cast<std::size_t>(path.row)]->getCellHeight());
  }
  return kDataRowHeight;
}

void DetailController::willDisplayCell(TableViewCell& cell, IndexPath) {
  if (auto* row = qobject_cast<PlanetDetailCell*>(&cell)) row->startAnimation();
  cell.setBackgroundColor(Qt::black);
}

// In universe mode the popover's controller is used for the rows the subclass names and the
// universe's for the rest. Otherwise the table's own controller comes first, then the fallback,
// which may be null; the tap then does nothing but clear the selection.
Navigation* DetailController::navigationFor(IndexPath path) {
  if (universeNavigationController_ != nullptr) {
    if (universePopoverNavigationController_ != nullptr && opensInsidePopover(path)) {
      return universePopoverNavigationController_;
    }
    return universeNavigationController_;
  }
  if (navigationController() != nullptr) return navigationController();
  return fallbackNavigation_;
}

void DetailController::didSelectRowAtIndexPath(IndexPath path) {
  TableViewCell* cell = tableView()->cellForRowAtIndexPath(path);
  if (auto* row = qobject_cast<PlanetDetailCell*>(cell)) {
    if (Navigation* navigation = navigationFor(path)) row->pushDetailTo(*navigation);
  }
  tableView()->deselectRowAtIndexPath(path);
  if (cell != nullptr) cell->setSelected(false);
}

void DetailController::takeVisualRows(bool take) {
  if (ownsVisualRows_ == take || visual_ == nullptr) return;
  // A table opened from this one may have given the rows its own planet: back on top, this table
  // shows its own again.
  if (take) showOwnObjectInVisualRows();
  // The flag changes before the reload below, since cellForRowAtIndexPath reads it to decide
  // whether to give out the rows.
  ownsVisualRows_ = take;
  for (const auto& row : *visual_) {
    row->setSizeCallback(take ? this : nullptr);
    if (take) {
      row->startAnimation();
    } else {
      row->stopAnimation();
    }
  }
  // Handing the rows over: a reload lets go of them (or takes them into this table).
  tableView()->reloadData();
}

void DetailController::releaseVisualRows() {
  if (!ownsVisualRows_ || visual_ == nullptr) return;
  ownsVisualRows_ = false;
  // No reload while the table is being destroyed: the rows only leave its viewport.
  for (const auto& row : *visual_) {
    row->setSizeCallback(nullptr);
    row->stopAnimation();
    // Qt deletes a widget's children with it, so rows still in this viewport are detached to stay
    // alive for their shared owners. A row that another table has already taken has a different
    // parent and is left there.
    if (row->parentWidget() == tableView()->viewport()) {
      row->hide();
      row->setParent(nullptr);
    }
  }
}

void DetailController::viewWillAppear(bool animated) {
  BlackTableViewController::viewWillAppear(animated);
  takeVisualRows(true);
  if (universePopoverNavigationController_ == nullptr && navigationController() != nullptr) {
    navigationController()->setNavigationBarHidden(false, animated);
  }
}

void DetailController::viewWillDisappear(bool animated) {
  takeVisualRows(false);
  BlackTableViewController::viewWillDisappear(animated);
}

void DetailController::cellSizeUpdate(PlanetDetailCell&) {
  // Several reports before the event loop runs again share one reload.
  if (sizeUpdatePending_) return;
  sizeUpdatePending_ = true;
  // With this as the context object, Qt drops the queued call if the controller is destroyed
  // first.
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Cleared before the reload, so that a height change reported during it can queue another
        // one.
        sizeUpdatePending_ = false;
        reloadSizes();
      },
      Qt::QueuedConnection);
}

void DetailController::reloadSizes() {
  tableView()->reloadData();
  if (visual_ == nullptr || !ownsVisualRows_) return;
  for (const auto& row : *visual_) {
    row->updateGeometry();
    row->update();
  }
}

}  // namespace halvorn
