#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <compare>
#include <map>
#include <optional>
#include <vector>

#include "toolkit/BlackTableViewCell.h"

namespace halvorn {

class TableView;

struct IndexPath {
  int section = 0;
  int row = 0;
  auto operator<=>(const IndexPath&) const = default;
};

// What a TableView asks of the screen that fills it.
class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;

  virtual int numberOfSections() const { return 1; }
  virtual int numberOfRowsInSection(int section) const = 0;
  // A cell for the row: a new one, one from TableView::dequeueReusableCell, or one the screen
  // keeps. The table holds it while the row is visible.
  virtual CellPtr cellForRowAtIndexPath(TableView& table, IndexPath path) = 0;
  virtual int heightForRowAtIndexPath(IndexPath) const { return 44; }

  virtual QString titleForHeaderInSection(int) const { return {}; }
  // 0 hides the header; the default gives titled sections a plain 24-pixel header.
  virtual int heightForHeaderInSection(int section) const;
  virtual void paintHeaderInSection(QPainter& painter, const QRect& rect, int section) const;

  // Called before a cell is shown in its row.
  virtual void willDisplayCell(TableViewCell&, IndexPath) {}
  // Answering false leaves the row unselected.
  virtual bool willSelectRowAtIndexPath(IndexPath) { return true; }
  virtual void didSelectRowAtIndexPath(IndexPath) {}
};

// A scrolling table of sections with header bands and rows of variable height. Cells exist only
// for rows on screen; geometry comes from the data source's heights.
class TableView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit TableView(TableViewDataSource& source, QWidget* parent = nullptr);
  ~TableView() override;

  // Forgets every cell and asks the data source again. The first load happens by itself when the
  // table is first shown.
  void reloadData();

  // A cell scrolled away earlier with this reuse identifier, or null.
  CellPtr dequeueReusableCell(const QString& identifier);
  // The cell shown for a row, or null when the row is off screen.
  TableViewCell* cellForRowAtIndexPath(IndexPath path) const;
  std::vector<TableViewCell*> visibleCells() const;

  // Rectangles and hit tests are in content coordinates (0 is the top of the first section).
  QRect rectForRowAtIndexPath(IndexPath path) const;
  QRect rectForHeaderInSection(int section) const;
  std::optional<IndexPath> indexPathForRowAtPoint(QPoint contentPoint) const;
  // The content point under a widget's point, for any widget inside the table.
  QPoint contentPointFrom(const QWidget* widget, QPoint point) const;
  int contentHeight() const { return contentHeight_; }
  int numberOfSections() const { return static_cast<int>(sections_.size()); }
  int numberOfRowsInSection(int section) const;

  void selectRowAtIndexPath(IndexPath path);
  void deselectRowAtIndexPath(IndexPath path, bool animated = false);
  std::optional<IndexPath> indexPathForSelectedRow() const { return selected_; }
  void scrollToRowAtIndexPath(IndexPath path);
  // Runs the selection as a click on the row would.
  void tapRowAtIndexPath(IndexPath path);
  // The row the keyboard is on: the arrow keys move it, Enter and Space tap it, and a frame
  // shows it while the table has the focus.
  std::optional<IndexPath> indexPathForFocusedRow() const { return focused_; }

  QColor backgroundColor() const { return background_; }
  void setBackgroundColor(const QColor& color);
  QColor separatorColor() const { return separator_; }
  void setSeparatorColor(const QColor& color);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  struct Section {
    int headerTop = 0;
    int headerHeight = 0;
    std::vector<int> rowTops;
    std::vector<int> rowHeights;
  };

  void computeGeometry();
  void updateScrollRange();
  void layoutCells();
  void releaseCell(const CellPtr& cell);
  int scrollOffset() const;
  // The next row with a height after (or, for a negative step, before) `from`; none at the ends.
  std::optional<IndexPath> neighbourRow(std::optional<IndexPath> from, int step) const;
  void moveFocus(std::optional<IndexPath> to);
  void placeFocusFrame();

  TableViewDataSource& source_;
  std::vector<Section> sections_;
  int contentHeight_ = 0;
  std::map<IndexPath, CellPtr> visible_;
  std::multimap<QString, CellPtr> reusable_;
  std::optional<IndexPath> selected_;
  std::optional<IndexPath> focused_;
  QWidget* focusFrame_ = nullptr;
  QColor background_{85, 85, 85};
  QColor separator_{85, 85, 85};
  bool loaded_ = false;
};

}  // namespace halvorn
