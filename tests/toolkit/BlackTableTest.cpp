/*
 * Checks the dark table's header layout, its gradient painting, its cell reuse and how clicks
 * become row selections. Two small subclasses supply the rows: one counts the cells it makes and
 * records selections, the other reloads itself while a click is still being handled. The tests
 * show a table before they ask it for rectangles or cells, and run the pending deletions where
 * cells may have been discarded.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

#include "ShellTestSupport.h"
#include "toolkit/BlackTableViewController.h"

namespace halvorn {
namespace {

// A dark table with titled and untitled sections of plain cells; counts the cells it makes.
class SampleTable : public BlackTableViewController {
 public:
  std::vector<QString> titles{"", "Links", QString(), "Options"};
  // Parallel to titles: entry i is the row count of section i, so both lists must keep the same
  // length.
  std::vector<int> rows{1, 3, 2, 200};
  std::vector<IndexPath> selected;
  int made = 0;

  int numberOfSections() const override { return static_cast<int>(titles.size()); }
  int numberOfRowsInSection(int section) const override { return rows[section]; }
  QString titleForHeaderInSection(int section) const override { return titles[section]; }
  CellPtr cellForRowAtIndexPath(TableView& table, IndexPath path) override {
    // Comes back empty when no discarded cell with this identifier is waiting; only then is a new
    // one made and counted.
    CellPtr cell = table.dequeueReusableCell("row");
    if (!cell) {
      cell = makeCell<TableViewCell>(TableViewCell::Style::Value1, "row");
      ++made;
    }
    // Set on reused cells as well, since those still carry the text of the row they showed before.
    cell->setText(QStringLiteral("Row %1.%2").arg(path.section).arg(path.row));
    cell->setDetailText("12.3 MJ");
    cell->setAccessory(TableViewCell::Accessory::DisclosureIndicator);
    return cell;
  }
  void didSelectRowAtIndexPath(IndexPath path) override { selected.push_back(path); }
};

TEST(BlackTable, HeadersAreTwentyFourHighOnlyForTitledSections) {
  SampleTable table;
  EXPECT_EQ(table.heightForHeaderInSection(0), 0);  // ""
  EXPECT_EQ(table.heightForHeaderInSection(1), 24);
  EXPECT_EQ(table.heightForHeaderInSection(2), 0);  // no title
  EXPECT_EQ(table.heightForHeaderInSection(3), 24);
  table.resize(320, 480);
  table.show();
  // Section 0 has no header and one row 44 high, so the header of section 1 starts at y 44 and its
  // first row at 44 + 24 = 68.
  EXPECT_EQ(table.tableView()->rectForHeaderInSection(1), QRect(0, 44, 320, 24));
  EXPECT_EQ(table.tableView()->rectForRowAtIndexPath({1, 0}).top(), 68);
  EXPECT_EQ(table.tableView()->rectForHeaderInSection(2).height(), 0);
  // 206 rows of 44 make 9064, and the two titled headers add 48: 9112 in all.
  EXPECT_EQ(table.tableView()->contentHeight(), 44 * (1 + 3 + 2 + 200) + 2 * 24);
}

TEST(BlackTable, GradientHeaderRunsFromGreyPointTwoToPointThreeWithAWhiteBoldTitle) {
  QImage image(400, 24, QImage::Format_RGB32);
  image.fill(Qt::red);
  QPainter painter(&image);
  BlackTableViewController::paintGradientHeader(painter, image.rect(), "Options");
  painter.end();
  // Sampled at the far right, clear of the title.
  const QColor top = image.pixelColor(390, 0);
  const QColor bottom = image.pixelColor(390, 23);
  // 0.2 * 255 = 51 and 0.3 * 255 = 76.5; the tolerance of 2 allows for rounding and for sampling
  // at the edge rows.
  EXPECT_NEAR(top.red(), 51, 2);
  EXPECT_NEAR(bottom.red(), 77, 2);
  EXPECT_EQ(top.red(), top.green());
  EXPECT_EQ(top.green(), top.blue());
  int white = 0;
  for (int x = 10; x < 120; ++x) {
    // The comparison adds 1 for a bright pixel and 0 otherwise.
    for (int y = 0; y < 24; ++y) white += image.pixelColor(x, y).lightness() > 230;
  }
  EXPECT_GT(white, 20) << "the title is drawn in white";
  int beforeTitle = 0;
  // Column 5 lies left of the title, so even its lightest gradient pixel, about 77, stays well
  // below 150.
  for (int y = 0; y < 24; ++y) beforeTitle += image.pixelColor(5, y).lightness() > 150;
  EXPECT_EQ(beforeTitle, 0) << "the title starts 10 pixels in";
}

TEST(BlackTable, MakesCellsOnlyForRowsOnScreenAndReusesThem) {
  SampleTable table;
  table.resize(320, 480);
  table.show();
  table.tableView()->reloadData();
  // In 480 pixels fit section 0's row, the five rows of sections 1 and 2 and the first four of
  // section 3, with two headers between: about 10 rows. The bounds leave room around that.
  const int onScreen = static_cast<int>(table.tableView()->visibleCells().size());
  EXPECT_GT(onScreen, 5);
  EXPECT_LT(onScreen, 15);
  const int madeAtFirst = table.made;
  table.tableView()->scrollToRowAtIndexPath({3, 150});
  EXPECT_NE(table.tableView()->cellForRowAtIndexPath({3, 150}), nullptr);
  EXPECT_EQ(table.tableView()->cellForRowAtIndexPath({1, 0}), nullptr);
  // Scrolling far reuses the cells that left the screen instead of making new ones.
  EXPECT_LE(table.made, madeAtFirst + 2);
  EXPECT_EQ(table.tableView()->cellForRowAtIndexPath({3, 150})->text(), "Row 3.150");
  test::flushDeletes();
}

TEST(BlackTable, ClicksAndAccessoryButtonsSelectTheRowUnderThem) {
  SampleTable table;
  table.resize(320, 480);
  table.show();
  table.tableView()->reloadData();
  TableViewCell* cell = table.tableView()->cellForRowAtIndexPath({1, 2});
  ASSERT_NE(cell, nullptr);
  // Emits the cell's signal directly, so this part tests the table's reaction and not the mouse
  // handling.
  emit cell->tapped(cell);
  ASSERT_EQ(table.selected.size(), 1u);
  EXPECT_EQ(table.selected[0], (IndexPath{1, 2}));
  EXPECT_EQ(table.tableView()->indexPathForSelectedRow(), (IndexPath{1, 2}));

  auto* button = new QPushButton(">");
  button->resize(33, 33);
  table.tableView()->cellForRowAtIndexPath({1, 1})->setAccessoryView(button);
  table.attachAccessoryButton(button);
  button->click();
  ASSERT_EQ(table.selected.size(), 2u);
  EXPECT_EQ(table.selected[1], (IndexPath{1, 1}));

  // A button lying on no row (over a header) selects nothing.
  QPushButton stray(table.tableView()->viewport());
  // Covers y 44 to 63, inside the header of section 1, which ends where row {1, 0} begins at 68.
  // That is also why the point at y 50 below finds no row and the one at y 70 does.
  stray.setGeometry(0, 44, 20, 20);
  table.accessoryButtonTapped(&stray);
  EXPECT_EQ(table.selected.size(), 2u);
  EXPECT_FALSE(table.tableView()->indexPathForRowAtPoint({5, 50}).has_value());
  EXPECT_EQ(table.tableView()->indexPathForRowAtPoint({5, 70}), (IndexPath{1, 0}));
  test::flushDeletes();
}

// A table whose cell reloads the table from its own click handler.
class ReloadingTable : public BlackTableViewController {
 public:
  int numberOfRowsInSection(int) const override { return 3; }
  CellPtr cellForRowAtIndexPath(TableView&, IndexPath) override {
    // Asks for no reusable cell, so a reload replaces the clicked cell by a new one and the old
    // one can be seen to go.
    return makeCell<TableViewCell>();
  }
  void didSelectRowAtIndexPath(IndexPath) override {
    ++selections;
    tableView()->reloadData();
  }
  int selections = 0;
};

TEST(BlackTable, ACellMayReloadItsTableFromItsOwnClick) {
  ReloadingTable table;
  table.resize(320, 200);
  table.show();
  // A QPointer turns null when its widget is deleted, which makes the moment of deletion testable.
  QPointer<TableViewCell> cell = table.tableView()->cellForRowAtIndexPath({0, 1});
  ASSERT_FALSE(cell.isNull());
  const QPointF at(20, 20);
  QMouseEvent press(QEvent::MouseButtonPress, at, cell->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, at, cell->mapToGlobal(at), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(cell, &press);
  // sendEvent delivers at once: the selection and the reload run inside the cell's own release
  // handler. Deleting the cell there would leave that handler running on a dead object, so
  // deletion has to wait for flushDeletes().
  QCoreApplication::sendEvent(cell, &release);
  EXPECT_EQ(table.selections, 1);
  test::flushDeletes();
  EXPECT_TRUE(cell.isNull()) << "the old cell is released once its click is over";
  EXPECT_NE(table.tableView()->cellForRowAtIndexPath({0, 1}), nullptr);
}

}  // namespace
}  // namespace halvorn
