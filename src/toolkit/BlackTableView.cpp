/*
 * A scrolling table that keeps widgets only for the rows on screen. computeGeometry asks the data
 * source for all heights and stores them in content coordinates; layoutCells subtracts the scroll
 * offset, collects cells that left the screen for reuse and asks the source for new ones. Headers,
 * separators and the background are painted on the viewport beneath the cells. Clicks and keys
 * both end in tapRowAtIndexPath. Geometry has to be computed before rows are looked up, so nothing
 * is laid out until the first show or reloadData.
 */
#include "toolkit/BlackTableView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "toolkit/FocusFrame.h"
#include "toolkit/ShellBundle.h"

namespace halvorn {
namespace {
constexpr int kPlainHeaderHeight = 24;

// Drawn over the cells, which are widgets of their own and would hide a frame painted beneath.
class FocusFrameOverlay : public QWidget {
 public:
  explicit FocusFrameOverlay(QWidget* parent) : QWidget(parent) {
    // Clicks pass through to the cell underneath; otherwise the focused row could not be clicked.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    paintFocusFrame(painter, rect());
  }
};
}  // namespace

// A section without a title gets height 0, and paintEvent skips such headers altogether.
int TableViewDataSource::heightForHeaderInSection(int section) const {
  return titleForHeaderInSection(section).isEmpty() ? 0 : kPlainHeaderHeight;
}

void TableViewDataSource::paintHeaderInSection(QPainter& painter, const QRect& rect,
                                               int section) const {
  painter.fillRect(rect, QColor(40, 40, 40));
  painter.setPen(Qt::white);
  painter.drawText(rect.adjusted(10, 0, -10, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   titleForHeaderInSection(section));
}

// Only a reference to the source is kept, so the source has to stay alive as long as the table
// uses it.
TableView::TableView(TableViewDataSource& source, QWidget* parent)
    : QAbstractScrollArea(parent), source_(source) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  verticalScrollBar()->setSingleStep(20);
  verticalScrollBar()->setStyleSheet(kDarkScrollBarStyle);
  viewport()->setAutoFillBackground(false);
  // The keyboard's way in; a click picks its row directly and leaves the focus where it was.
  setFocusPolicy(Qt::TabFocus);
  focusFrame_ = new FocusFrameOverlay(viewport());
  // The data source is still being made: the first load waits for the first layout.
}

TableView::~TableView() {
  // Cells may outlive the table in other hands: take them off the viewport before it goes.
  for (auto& [path, cell] : visible_) releaseCell(cell);
  for (auto& [identifier, cell] : reusable_) releaseCell(cell);
}

// Undoes what layoutCells set up. Without a parent the cell belongs to its CellPtr holders alone;
// left on the viewport, it would also be deleted with the viewport as a child widget.
void TableView::releaseCell(const CellPtr& cell) {
  disconnect(cell.get(), nullptr, this, nullptr);
  cell->hide();
  cell->setParent(nullptr);
}

void TableView::reloadData() {
  loaded_ = true;
  for (auto& [path, cell] : visible_) releaseCell(cell);
  visible_.clear();
  // Pooled cells go as well, so every row shown after a reload is asked for afresh with an empty
  // pool.
  for (auto& [identifier, cell] : reusable_) releaseCell(cell);
  reusable_.clear();
  computeGeometry();
  // The bounds come from sections_, so this has to follow computeGeometry. A selection or focus
  // survives a reload by position, not by content: row 3 stays selected if there still is a row 3.
  if (selected_ && (selected_->section >= numberOfSections() ||
                    selected_->row >= numberOfRowsInSection(selected_->section))) {
    selected_.reset();
  }
  if (focused_ && (focused_->section >= numberOfSections() ||
                   focused_->row >= numberOfRowsInSection(focused_->section))) {
    focused_.reset();
  }
  layoutCells();
  viewport()->update();
}

// Stacks headers and rows from y = 0 downwards. A header of 24 and two rows of 44 give row tops 24
// and 68, and the next section starts at 112. Negative counts and heights are treated as 0, so the
// row tops never decrease, which the binary search in indexPathForRowAtPoint relies on.
void TableView::computeGeometry() {
  sections_.clear();
  int y = 0;
  const int count = std::max(0, source_.numberOfSections());
  sections_.resize(count);
  for (int s = 0; s < count; ++s) {
    Section& section = sections_[s];
    section.headerTop = y;
    section.headerHeight = std::max(0, source_.heightForHeaderInSection(s));
    y += section.headerHeight;
    const int rows = std::max(0, source_.numberOfRowsInSection(s));
    section.rowTops.resize(rows);
    section.rowHeights.resize(rows);
    for (int r = 0; r < rows; ++r) {
      section.rowTops[r] = y;
      section.rowHeights[r] = std::max(0, source_.heightForRowAtIndexPath({s, r}));
      y += section.rowHeights[r];
    }
  }
  contentHeight_ = y;
  updateScrollRange();
}

void TableView::updateScrollRange() {
  // The largest offset puts the end of the content at the lower edge: 1000 of content in a
  // viewport of 400 scrolls from 0 to 600. Content that fits does not scroll.
  verticalScrollBar()->setRange(0, std::max(0, contentHeight_ - viewport()->height()));
  verticalScrollBar()->setPageStep(viewport()->height());
}

int TableView::numberOfRowsInSection(int section) const {
  if (section < 0 || section >= numberOfSections()) return 0;
  return static_cast<int>(sections_[section].rowTops.size());
}

int TableView::scrollOffset() const { return verticalScrollBar()->value(); }

// In content coordinates; callers subtract the scroll offset to draw or place something. An
// unknown path gives a null rectangle, which layoutCells and scrollToRowAtIndexPath test for.
QRect TableView::rectForRowAtIndexPath(IndexPath path) const {
  if (path.row < 0 || path.row >= numberOfRowsInSection(path.section)) return {};
  const Section& section = sections_[path.section];
  return QRect(0, section.rowTops[path.row], viewport()->width(), section.rowHeights[path.row]);
}

QRect TableView::rectForHeaderInSection(int section) const {
  if (section < 0 || section >= numberOfSections()) return {};
  return QRect(0, sections_[section].headerTop, viewport()->width(),
               sections_[section].headerHeight);
}

// Takes a point in content coordinates, as contentPointFrom makes them. Headers and the space
// below the last row answer nothing.
std::optional<IndexPath> TableView::indexPathForRowAtPoint(QPoint point) const {
  if (point.x() < 0 || point.x() >= viewport()->width()) return std::nullopt;
  for (int s = 0; s < numberOfSections(); ++s) {
    const Section& section = sections_[s];
    const auto& tops = section.rowTops;
    if (tops.empty() || point.y() < tops.front()) continue;
    // Finds the last row that starts at or above the point: with tops 24 and 68, y = 70 gives row
    // 1. Rows of height 0 share their top with the next row, and the later one wins.
    auto it = std::upper_bound(tops.begin(), tops.end(), point.y());
    const int row = static_cast<int>(it - tops.begin()) - 1;
    if (point.y() < tops[row] + section.rowHeights[row]) return IndexPath{s, row};
  }
  return std::nullopt;
}

QPoint TableView::contentPointFrom(const QWidget* widget, QPoint point) const {
  return widget->mapTo(viewport(), point) + QPoint(0, scrollOffset());
}

// Takes the cell out of the pool, so that it cannot be handed to two rows. Null means that no cell
// with this identifier is waiting and the source has to supply another.
CellPtr TableView::dequeueReusableCell(const QString& identifier) {
  auto it = reusable_.find(identifier);
  if (it == reusable_.end()) return nullptr;
  CellPtr cell = it->second;
  reusable_.erase(it);
  return cell;
}

// Null for a row that is off screen, even if the row exists.
TableViewCell* TableView::cellForRowAtIndexPath(IndexPath path) const {
  auto it = visible_.find(path);
  return it == visible_.end() ? nullptr : it->second.get();
}

std::vector<TableViewCell*> TableView::visibleCells() const {
  std::vector<TableViewCell*> cells;
  for (const auto& [path, cell] : visible_) cells.push_back(cell.get());
  return cells;
}

void TableView::layoutCells() {
  const int top = scrollOffset();
  const int bottom = top + viewport()->height();
  // Rows that left the screen give their cells back first, so that new rows can reuse them.
  for (auto it = visible_.begin(); it != visible_.end();) {
    const QRect rect = rectForRowAtIndexPath(it->first);
    // The rectangle is also empty for a row that no longer exists or has height 0. QRect::bottom
    // is the last pixel inside, hence the different comparisons at the two edges.
    if (rect.isEmpty() || rect.bottom() < top || rect.top() >= bottom) {
      CellPtr cell = it->second;
      it = visible_.erase(it);
      if (!cell->reuseIdentifier().isEmpty()) {
        // Disconnected here because the cell is connected again when it is next shown; a second
        // connection would report each tap twice.
        disconnect(cell.get(), nullptr, this, nullptr);
        cell->hide();
        reusable_.emplace(cell->reuseIdentifier(), cell);
      } else {
        releaseCell(cell);
      }
    } else {
      ++it;
    }
  }
  for (int s = 0; s < numberOfSections(); ++s) {
    const Section& section = sections_[s];
    for (int r = 0; r < static_cast<int>(section.rowTops.size()); ++r) {
      const int rowTop = section.rowTops[r];
      const int rowHeight = section.rowHeights[r];
      if (rowHeight == 0 || rowTop + rowHeight <= top) continue;
      // Rows run downwards, so the rest of this section is below the screen too.
      if (rowTop >= bottom) break;
      const IndexPath path{s, r};
      auto it = visible_.find(path);
      if (it == visible_.end()) {
        CellPtr cell = source_.cellForRowAtIndexPath(*this, path);
        if (!cell) continue;
        // A screen that hands the same cell to two rows keeps it in the later one.
        for (auto other = visible_.begin(); other != visible_.end(); ++other) {
          if (other->second == cell) {
            visible_.erase(other);
            break;
          }
        }
        cell->setParent(viewport());
        // The selection lives in the table, not in the cell, so a reused cell has its old
        // highlight replaced here.
        cell->setSelected(selected_ == path);
        // The row is looked up at the moment of the tap, since a cell may have moved to another
        // row. Returning at once matters too: the tap may change visible_ while the loop stands in
        // it.
        connect(cell.get(), &TableViewCell::tapped, this, [this](TableViewCell* tapped) {
          for (const auto& [where, shown] : visible_) {
            if (shown.get() == tapped) {
              tapRowAtIndexPath(where);
              return;
            }
          }
        });
        it = visible_.emplace(path, cell).first;
        // One pixel less than the row leaves room for the separator that paintEvent draws. A row
        // at 24 with height 44 has its cell on 24 to 66 and its line on 67.
        cell->setGeometry(0, rowTop - top, viewport()->width(), rowHeight - 1);
        source_.willDisplayCell(*cell, path);
        cell->show();
      } else {
        it->second->setGeometry(0, rowTop - top, viewport()->width(), rowHeight - 1);
      }
    }
  }
  // New cells are placed above their older siblings, so the frame has to be raised again after
  // each layout.
  placeFocusFrame();
}

void TableView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.fillRect(viewport()->rect(), background_);
  const int top = scrollOffset();
  for (int s = 0; s < numberOfSections(); ++s) {
    const Section& section = sections_[s];
    for (size_t r = 0; r < section.rowTops.size(); ++r) {
      const int line = section.rowTops[r] + section.rowHeights[r] - 1 - top;
      if (section.rowHeights[r] == 0 || line < 0) continue;
      // Ends only the row loop; the section's own header is still considered below.
      if (line > viewport()->height()) break;
      painter.setPen(separator_);
      painter.drawLine(0, line, viewport()->width(), line);
    }
    if (section.headerHeight == 0) continue;
    const QRect header = rectForHeaderInSection(s).translated(0, -top);
    if (header.bottom() < 0 || header.top() > viewport()->height()) continue;
    painter.save();
    // Keeps the source's painting inside the header's rectangle.
    painter.setClipRect(header);
    source_.paintHeaderInSection(painter, header, s);
    painter.restore();
  }
}

void TableView::showEvent(QShowEvent* event) {
  QAbstractScrollArea::showEvent(event);
  if (!loaded_) reloadData();
}

void TableView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // The range comes first, because it can change the scroll offset that layoutCells reads.
  updateScrollRange();
  if (loaded_) layoutCells();
}

// The deltas are not needed: layoutCells places the cells from the scroll bar's absolute value.
void TableView::scrollContentsBy(int, int) {
  layoutCells();
  viewport()->update();
}

// Finds the next row with a height in the direction of step, 1 or -1, passing over empty sections
// and rows of height 0. Going down from the last row of section 0 leads to row 0 of section 1.
// Nothing is answered past either end.
std::optional<IndexPath> TableView::neighbourRow(std::optional<IndexPath> from, int step) const {
  if (numberOfSections() == 0) return std::nullopt;
  // From nowhere, forwards starts before the first row and backwards after the last.
  const int lastSection = numberOfSections() - 1;
  IndexPath at = from.value_or(
      step > 0 ? IndexPath{0, -1} : IndexPath{lastSection, numberOfRowsInSection(lastSection)});
  while (true) {
    at.row += step;
    while (at.section >= 0 && at.section < numberOfSections() &&
           (at.row < 0 || at.row >= numberOfRowsInSection(at.section))) {
      at.section += step;
      if (at.section < 0 || at.section >= numberOfSections()) return std::nullopt;
      at.row = step > 0 ? 0 : numberOfRowsInSection(at.section) - 1;
    }
    if (at.section < 0 || at.section >= numberOfSections()) return std::nullopt;
    if (sections_[at.section].rowHeights[at.row] > 0) return at;
  }
}

void TableView::moveFocus(std::optional<IndexPath> to) {
  // At either end neighbourRow answers nothing, and the focus stays where it is.
  if (!to) return;
  focused_ = to;
  scrollToRowAtIndexPath(*to);
  // Needed even after scrolling, because a row already in full view does not move the scroll bar
  // and so triggers no layout.
  placeFocusFrame();
}

void TableView::placeFocusFrame() {
  if (!focused_ || !hasFocus()) {
    focusFrame_->hide();
    return;
  }
  // A focused row that is scrolled away puts the frame outside the viewport, where it is clipped.
  focusFrame_->setGeometry(rectForRowAtIndexPath(*focused_).translated(0, -scrollOffset()));
  focusFrame_->show();
  focusFrame_->raise();
}

void TableView::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Down:
      moveFocus(neighbourRow(focused_, 1));
      break;
    case Qt::Key_Up:
      moveFocus(neighbourRow(focused_, -1));
      break;
    case Qt::Key_Home:
      // Searching from nowhere gives the first row, and with -1 the last, whatever row has the
      // focus now.
      moveFocus(neighbourRow(std::nullopt, 1));
      break;
    case Qt::Key_End:
      moveFocus(neighbourRow(std::nullopt, -1));
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      if (!focused_) {
        // Left unaccepted, so that a parent widget can still act on the key.
        event->ignore();
        return;
      }
      tapRowAtIndexPath(*focused_);
      break;
    default:
      QAbstractScrollArea::keyPressEvent(event);
      return;
  }
  event->accept();
}

void TableView::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  // Tabbing in lands on the first row, so that the frame shows where Enter would act.
  if (!focused_) focused_ = neighbourRow(std::nullopt, 1);
  placeFocusFrame();
}

void TableView::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  placeFocusFrame();
}

void TableView::mouseReleaseEvent(QMouseEvent* event) {
  // Clicks between cells (on a separator or a header) select nothing.
  event->accept();
}

void TableView::selectRowAtIndexPath(IndexPath path) {
  // Only a row on screen has a cell to repaint; for others the stored path is enough, since
  // layoutCells sets the highlight when their cell appears.
  if (selected_) {
    if (TableViewCell* old = cellForRowAtIndexPath(*selected_)) old->setSelected(false);
  }
  selected_ = path;
  if (TableViewCell* cell = cellForRowAtIndexPath(path)) cell->setSelected(true);
}

void TableView::deselectRowAtIndexPath(IndexPath path, bool) {
  // Deselecting a row that is not the selected one changes nothing.
  if (selected_ != path) return;
  selected_.reset();
  if (TableViewCell* cell = cellForRowAtIndexPath(path)) cell->setSelected(false);
}

// Scrolls just far enough to show the row. A row from 500 to 543 in a viewport of 400 at offset 0
// moves the offset to 144, so that the row ends at the lower edge.
void TableView::scrollToRowAtIndexPath(IndexPath path) {
  const QRect rect = rectForRowAtIndexPath(path);
  if (rect.isNull()) return;
  const int top = scrollOffset();
  if (rect.top() < top) {
    verticalScrollBar()->setValue(rect.top());
  } else if (rect.bottom() >= top + viewport()->height()) {
    verticalScrollBar()->setValue(rect.bottom() + 1 - viewport()->height());
  }
}

void TableView::tapRowAtIndexPath(IndexPath path) {
  if (path.row < 0 || path.row >= numberOfRowsInSection(path.section)) return;
  // The source can refuse the tap here, which leaves the previous selection in place.
  if (!source_.willSelectRowAtIndexPath(path)) return;
  // Selected before the source is told, so that didSelectRowAtIndexPath can already deselect the
  // row or reload the table.
  selectRowAtIndexPath(path);
  source_.didSelectRowAtIndexPath(path);
}

void TableView::setBackgroundColor(const QColor& color) {
  background_ = color;
  viewport()->update();
}

void TableView::setSeparatorColor(const QColor& color) {
  separator_ = color;
  viewport()->update();
}

}  // namespace halvorn
