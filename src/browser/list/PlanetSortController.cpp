/*
 * Builds a four-section table of options and turns taps into changes of shared state. Rows and
 * marks are worked out afresh from the store's chosen lists and from selectedSearchProperty,
 * selectedOrder and selectedFilter. didSelectRowAtIndexPath changes one of these and then reloads
 * the table, so that cellForRowAtIndexPath asks textForRow and isMarked again. A row's section
 * picks the state it belongs to, and its row number is the index or enum value inside that state.
 */
#include "browser/list/PlanetSortController.h"

#include <QPainter>
#include <QPushButton>
#include <algorithm>

#include "catalogue/ListFilter.h"
#include "catalogue/PlanetManager.h"
#include "platform/ObjectImages.h"
#include "platform/QtStringTable.h"

namespace halvorn {
namespace {
constexpr const char* kTable = "data";
constexpr int kMarkSide = 33;

// The white check mark of chosen rows: the bundle's picture, or one drawn here.
QPixmap checkmarkPixmap() {
  const QImage image = NamedImageCache::shared().image(QStringLiteral("whitecheckmark.png"));
  if (!image.isNull()) return QPixmap::fromImage(image);
  QPixmap pixmap(24, 24);
  // A new QPixmap has undefined pixels, so it is cleared before painting; otherwise stray pixels
  // could show around the mark.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPolyline(QPolygonF({QPointF(5, 13), QPointF(10, 18), QPointF(19, 6)}));
  return pixmap;
}
}  // namespace

PlanetSortController::PlanetSortController(PlanetManager& store, QWidget* parent)
    : BlackTableViewController(parent), store_(store) {
  setTitle(localized(kTable, "Lists/Sort/Filter"));
  // Loaded only once store_ is bound, because the row counts, texts and marks read it.
  tableView()->reloadData();
}

QString PlanetSortController::getNameForIndex(int index) {
  // The range is checked before the cast, so sortKeyName gets only values from 0 to kSortKeyCount
  // - 1.
  if (index < 0 || index >= kSortKeyCount) return {};
  return localized(kTable, sortKeyName(static_cast<SortKey>(index)));
}

// The number of lists is read from the store at each call, while the other sections have fixed
// counts. An unknown section has no rows.
int PlanetSortController::numberOfRowsInSection(int section) const {
  switch (section) {
    case kListsSection:
      return static_cast<int>(store_.planetLists().size());
    case kSortSection:
      return kSortKeyCount;
    case kOrderSection:
      return 2;
    case kFilterSection:
      return kListFilterCount;
    default:
      return 0;
  }
}

QString PlanetSortController::titleForHeaderInSection(int section) const {
  switch (section) {
    case kListsSection:
      return localized(kTable, "Available lists (inclusive)");
    case kSortSection:
      return localized(kTable, "Sort by");
    case kOrderSection:
      return localized(kTable, "Ordering");
    case kFilterSection:
      return localized(kTable, "Filter");
    default:
      return {};
  }
}

// Rows follow the container's iteration order, so the name is found by stepping from begin(). The
// bounds check must come first, as stepping past end() is undefined. An empty name tells the
// caller that there is no such row.
std::string PlanetSortController::listNameAt(int row) const {
  const auto& lists = store_.planetLists();
  if (row < 0 || row >= static_cast<int>(lists.size())) return {};
  return std::next(lists.begin(), row)->first;
}

QString PlanetSortController::textForRow(IndexPath path) const {
  switch (path.section) {
    case kListsSection: {
      const std::string name = listNameAt(path.row);
      const auto it = store_.planetLists().find(name);
      const int count = it == store_.planetLists().end() ? 0 : static_cast<int>(it->second.size());
      // The name is localized, but the store is searched with the raw key. A list shown as "Near
      // stars" with 12 entries reads "Near stars (12)"; a name that is not found counts 0.
      return QStringLiteral("%1 (%2)").arg(localized("SolarSystem", name.c_str())).arg(count);
    }
    case kSortSection:
      return getNameForIndex(path.row);
    case kOrderSection:
      return localized(kTable, path.row == kSortAscending ? "Ascending" : "Descending");
    case kFilterSection:
      if (path.row < 0 || path.row >= kListFilterCount) return {};
      return localized(kTable, listFilterText(static_cast<ListFilter>(path.row)));
    default:
      return {};
  }
}

// Lists and filters can have several marks at once, since membership or a flag is tested per row.
// Sort key and order each compare with a single number, so at most one row matches.
bool PlanetSortController::isMarked(IndexPath path) const {
  switch (path.section) {
    case kListsSection: {
      const std::string name = listNameAt(path.row);
      auto& chosen = store_.planetListsSelected();
      return std::find(chosen.begin(), chosen.end(), name) != chosen.end();
    }
    case kSortSection:
      return selectedSearchProperty == path.row;
    case kOrderSection:
      return selectedOrder == path.row;
    case kFilterSection:
      return path.row >= 0 && path.row < kListFilterCount &&
             selectedFilter[static_cast<std::size_t>(path.row)];
    default:
      return false;
  }
}

CellPtr PlanetSortController::cellForRowAtIndexPath(TableView& table, IndexPath path) {
  // A reused cell already has its font, colours and mark button, so these are set up only when a
  // new cell is made. Text and mark belong to the row and are set below on each call, or a reused
  // cell would show those of its former row.
  CellPtr cell = table.dequeueReusableCell(kReuseIdentifier);
  if (!cell) {
    cell = makeCell<TableViewCell>(TableViewCell::Style::Default, kReuseIdentifier);
    QFont font = cell->textFont();
    font.setPixelSize(15);
    cell->setTextFont(font);
    cell->setTextColor(Qt::white);
    cell->setHighlightsSelection(false);
    auto* mark = new QPushButton;
    mark->setFlat(true);
    mark->setFocusPolicy(Qt::NoFocus);
    mark->setStyleSheet(QStringLiteral("border: none; background: transparent;"));
    mark->setIcon(checkmarkPixmap());
    mark->setIconSize(QSize(24, 24));
    cell->setAccessoryView(mark);
    attachAccessoryButton(mark);
  }
  cell->setText(textForRow(path));
  const bool marked = isMarked(path);
  cell->setAccessory(marked ? TableViewCell::Accessory::Checkmark : TableViewCell::Accessory::None);
  // An unmarked row keeps its button but shrinks it to nothing. willDisplayCell takes the empty
  // size as the sign that there is no mark to place.
  if (QWidget* mark = cell->accessoryView()) {
    mark->resize(marked ? QSize(kMarkSide, kMarkSide) : QSize(0, 0));
    mark->setVisible(marked);
  }
  return cell;
}

void PlanetSortController::willDisplayCell(TableViewCell& cell, IndexPath) {
  cell.setBackgroundColor(Qt::black);
  if (QWidget* mark = cell.accessoryView(); mark != nullptr && !mark->size().isEmpty()) {
    // Ten pixels from the right edge and centred in height. In a cell 320 wide and 38 high the
    // mark of 33 goes to x = 320 - 10 - 33 = 277 and y = 5 / 2 = 2.
    mark->move(cell.width() - 10 - mark->width(), (cell.height() - mark->height()) / 2);
  }
}

void PlanetSortController::didSelectRowAtIndexPath(IndexPath path) {
  switch (path.section) {
    case kListsSection: {
      const std::string name = listNameAt(path.row);
      if (name.empty()) break;
      auto& chosen = store_.planetListsSelected();
      const auto it = std::find(chosen.begin(), chosen.end(), name);
      // A tap toggles the list: a chosen one is taken out, another is added at the end, so the
      // store holds the names in the order they were chosen. Nothing here stops the last one from
      // being removed.
      if (it != chosen.end()) {
        chosen.erase(it);
      } else {
        chosen.push_back(name);
      }
      break;
    }
    case kSortSection:
      // Sort key and order are replaced, not toggled, so tapping the marked row again changes
      // nothing. Rows out of range leave the old choice in place.
      if (path.row >= 0 && path.row < kSortKeyCount) selectedSearchProperty = path.row;
      break;
    case kOrderSection:
      if (path.row == kSortAscending || path.row == kSortDescending) selectedOrder = path.row;
      break;
    case kFilterSection:
      if (path.row >= 0 && path.row < kListFilterCount) {
        auto& flag = selectedFilter[static_cast<std::size_t>(path.row)];
        flag = !flag;
      }
      break;
    default:
      break;
  }
  // The whole table is reloaded because one tap can change two rows: a new sort key gains the mark
  // and the former one loses it.
  tableView()->reloadData();
}

}  // namespace halvorn
