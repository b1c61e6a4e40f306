/*
 * Checks the detail tables of planets and satellites: which sections and rows they list, how tall
 * the rows are, and where taps go. The visual rows at the top of a planet table are single widgets
 * held by context_.visualRows() and shared by the planet tables, so several tests look at which
 * table currently hosts them and which planet they show. Tables are driven either by calling
 * viewWillAppear and viewWillDisappear directly or through a NavigationController. Where a reload
 * or a deletion is deferred, the test runs the Qt event queue before reading the result.
 */
#include <QCoreApplication>
#include <QLabel>

#include "BrowserFixture.h"
#include "browser/detail/DescriptionRow.h"
#include "browser/detail/PlanetDetailController.h"
#include "browser/detail/PlanetDetailDataRow.h"
#include "browser/detail/SatelliteDetailController.h"
#include "browser/detail/VisualRows.h"
#include "platform/ScientificNotationLabel.h"
#include "toolkit/NavigationStack.h"

namespace halvorn::test {
namespace {

class DetailTableTest : public BrowserTest {
 protected:
  DetailTableTest() {
    // Two of the four previews are registered; the others stay empty.
    context_.views.registerView("OrbitView", [this](const QRect& frame) {
      orbit_ = new RecordingView(frame);
      return orbit_;
    });
    context_.views.registerView("DetectionView",
                                [](const QRect& frame) { return new RecordingView(frame); });
  }
  // Null until the registry first runs the OrbitView factory, so tests touch it only after a table
  // has been given its planet. The fixture never deletes it.
  RecordingView* orbit_ = nullptr;
};

// The 16 rows of section 0 are the 7 shared visual rows, indexes 0 to 6, followed by 9 data rows.
// Each star adds a section of 8 rows between "Planet" and "Web links", so a planet without a star
// goes straight from one to the other. The triple system also pins the star order C, A, B.
TEST_F(DetailTableTest, SectionsFollowTheStarsOfTheSystem) {
  struct Case {
    const char* planet;
    std::vector<int> rows;
    std::vector<QString> headers;
  };
  const Case cases[] = {
      {"Rogue b", {16, 10, 4}, {"", "Planet", "Web links"}},
      {"Alpha+Beta & Co b", {16, 10, 8, 4}, {"", "Planet", "Star (Alpha+Beta & Co)", "Web links"}},
      {"Triple Ab",
       {16, 10, 8, 8, 8, 4},
       {"", "Planet", "Star (Triple C)", "Star (Triple A)", "Star (Triple B)", "Web links"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.planet);
    PlanetDetailController table(context_);
    table.setPlanet(&planet(c.planet));
    EXPECT_EQ(table.title(), c.planet);
    // Fatal on a mismatch, because the loop below indexes the expected vectors by section and
    // would otherwise read past their ends.
    ASSERT_EQ(table.numberOfSections(), static_cast<int>(c.rows.size()));
    for (int s = 0; s < table.numberOfSections(); ++s) {
      EXPECT_EQ(table.numberOfRowsInSection(s), c.rows[s]) << s;
      EXPECT_EQ(table.titleForHeaderInSection(s), c.headers[s]) << s;
    }
  }
}

TEST_F(DetailTableTest, VisualRowsHostRegisteredViewsAndCollapseWithoutData) {
  const auto& rows = context_.visualRows().planetRows();
  ASSERT_EQ(rows.size(), 7u);
  PlanetDetailController table(context_);
  table.setPlanet(&planet("Alpha+Beta & Co b"));
  EXPECT_EQ(table.heightForRowAtIndexPath({0, 6}), 180) << "orbit preview";
  EXPECT_EQ(table.heightForRowAtIndexPath({0, 3}), 180) << "detection preview";
  EXPECT_EQ(table.heightForRowAtIndexPath({0, 4}), 0) << "no size view registered";
  EXPECT_EQ(rows[4]->touchView(), nullptr);
  EXPECT_EQ(table.heightForRowAtIndexPath({0, 0}), 0) << "no host-star picture yet";
  EXPECT_GT(table.heightForRowAtIndexPath({0, 1}), 18) << "the description";
  EXPECT_EQ(table.heightForRowAtIndexPath({0, 7}), DetailController::kDataRowHeight);

  // The preview survives the change of planet, so its answer is altered before setPlanet and the
  // new heights are judged by it. Switching back must restore 180: a collapsed row may not stay
  // collapsed.
  orbit_->enoughData = false;
  table.setPlanet(&planet("Rogue b"));
  EXPECT_EQ(table.heightForRowAtIndexPath({0, 6}), 0);
  EXPECT_EQ(table.heightForRowAtIndexPath({0, 1}), 0) << "no description";
  orbit_->enoughData = true;
  table.setPlanet(&planet("Alpha+Beta & Co b"));
  EXPECT_EQ(table.heightForRowAtIndexPath({0, 6}), 180);
}

TEST_F(DetailTableTest, HeightChangesReloadOnceAfterTheCurrentLayout) {
  PlanetDetailController table(context_);
  table.setPlanet(&planet("Alpha+Beta & Co b"));
  table.resize(500, 900);
  table.viewWillAppear(false);
  table.show();
  QCoreApplication::processEvents();
  // If the first layout had left an update pending, the check after the resize below would pass
  // without proving anything.
  ASSERT_FALSE(table.sizeUpdatePending());
  const int before = table.heightForRowAtIndexPath({0, 1});
  // A narrow table needs more lines: the row finds out inside the table's own layout, and the
  // reload waits until that layout has ended.
  table.resize(150, 900);
  EXPECT_TRUE(table.sizeUpdatePending());
  QCoreApplication::processEvents();
  EXPECT_FALSE(table.sizeUpdatePending());
  const int after = table.heightForRowAtIndexPath({0, 1});
  EXPECT_GT(after, before);
  // The controller's height and the table view's own geometry must agree, which shows that the
  // table was reloaded and not just the row measured again.
  EXPECT_EQ(table.tableView()->rectForRowAtIndexPath({0, 1}).height(), after);
  table.viewWillDisappear(false);
}

TEST_F(DetailTableTest, TheAppearingTableTakesTheSharedRows) {
  auto* first = new PlanetDetailController(context_);
  first->setPlanet(&planet("Alpha+Beta & Co b"));
  NavigationController navigation(first);
  navigation.resize(500, 900);
  navigation.show();
  EXPECT_TRUE(first->showsVisualRows());
  const auto& orbitRow = context_.visualRows().planetRows()[6];
  EXPECT_EQ(orbitRow->parentWidget(), first->tableView()->viewport());

  auto* second = new PlanetDetailController(context_);
  second->setPlanet(&planet("Triple Ab"));
  navigation.pushViewController(second, false);
  EXPECT_FALSE(first->showsVisualRows());
  EXPECT_EQ(orbitRow->parentWidget(), second->tableView()->viewport());

  navigation.popViewController(false);
  // Deletion requested through deleteLater waits for the event loop, so it is forced here. Qt
  // deletes children with their parent: a shared row still sitting in the popped table's viewport
  // would be destroyed now.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(orbitRow->parentWidget(), first->tableView()->viewport())
      << "not lost with the popped table";
  // Back on top, the first table shows its own planet in every shared row again.
  for (const auto& row : context_.visualRows().planetRows()) {
    EXPECT_EQ(row->planet(), &planet("Alpha+Beta & Co b"));
  }
  EXPECT_EQ(orbit_->planet(), &planet("Alpha+Beta & Co b")) << "the orbit preview too";
  EXPECT_GT(orbit_->starts, 0);
  EXPECT_GT(orbit_->stops, 0);
}

TEST_F(DetailTableTest, RowsReusedWhileScrollingLayTheirValueOutForTheirOwnMark) {
  auto* table = new PlanetDetailController(context_);
  table->setPlanet(&planet("Alpha+Beta & Co b"));
  NavigationController navigation(table);
  navigation.resize(500, 500);
  navigation.show();
  QCoreApplication::processEvents();
  const int visual = VisualRows::kPlanetRowCount;
  // The targets are the first data row, right after the visual rows, and the last web link. Going
  // between them twice makes the table recycle its cells.
  const IndexPath first{0, visual}, last{3, 3};
  for (int pass = 0; pass < 2; ++pass) {
    table->tableView()->scrollToRowAtIndexPath(last);
    QCoreApplication::processEvents();
    table->tableView()->scrollToRowAtIndexPath(first);
    QCoreApplication::processEvents();
  }
  int marked = 0, plain = 0;
  for (TableViewCell* cell : table->tableView()->visibleCells()) {
    auto* row = qobject_cast<PlanetDetailDataRow*>(cell);
    if (row == nullptr) continue;
    SCOPED_TRACE(row->mainLabel()->text().toStdString());
    const bool mark = row->accessory() != TableViewCell::Accessory::None;
    ++(mark ? marked : plain);
    EXPECT_EQ(row->accessoryView()->isVisibleTo(row), mark);
    // The value ends 10 points from the edge, or 10 points left of the 33-point button.
    EXPECT_EQ(row->dataLabel()->geometry().right() + 1, row->width() - 10 - (mark ? 43 : 0));
    // QRect::right() is the last column inside the rectangle, hence the + 1 above. In a row 500
    // wide the value ends at 490 without a mark and at 447 with one.
    if (mark) {
      EXPECT_LT(row->dataLabel()->geometry().right(), row->accessoryView()->geometry().left());
    }
  }
  // Both kinds must have been visible, or the checks in the loop would have covered just one
  // layout.
  EXPECT_GT(marked, 0);
  EXPECT_GT(plain, 0);
}

TEST_F(DetailTableTest, TapsGoToTheRowWithTheRightNavigation) {
  PlanetDetailController table(context_);
  table.setPlanet(&planet("Alpha+Beta & Co b"));
  table.resize(500, 2000);
  table.viewWillAppear(false);
  table.show();
  RecordingNavigation own;
  table.setFallbackNavigation(&own);
  table.didSelectRowAtIndexPath({0, 6});
  EXPECT_EQ(orbit_->pushedTo, &own);

  RecordingNavigation universe;
  RecordingNavigation popover;
  table.setUniverseNavigationController(&universe);
  table.didSelectRowAtIndexPath({0, 6});
  EXPECT_EQ(orbit_->pushedTo, &universe);
  table.setUniversePopoverNavigationController(&popover);
  table.didSelectRowAtIndexPath({0, 6});
  EXPECT_EQ(orbit_->pushedTo, &universe) << "previews open over the universe view";

  // A data row's tap reaches the row: the favourite toggles.
  table.didSelectRowAtIndexPath({0, 7 + 2});
  // Index 7 + 2 is the third data row, counted after the seven visual ones.
  EXPECT_TRUE(planet("Alpha+Beta & Co b").isFavorite());
  table.viewWillDisappear(false);
}

TEST_F(DetailTableTest, SatelliteTable) {
  SatelliteDetailController table(context_);
  table.setSatellite(&moon("Alpha moon"));
  EXPECT_EQ(table.title(), "Alpha moon");
  ASSERT_EQ(table.numberOfSections(), 2);
  EXPECT_EQ(table.numberOfRowsInSection(0), 1);
  EXPECT_EQ(table.numberOfRowsInSection(1), 9);
  EXPECT_EQ(table.titleForHeaderInSection(1), "Satellite parameters");
  table.resize(400, 800);
  table.viewWillAppear(false);
  table.show();
  auto* row = dynamic_cast<PlanetDetailDataRow*>(table.tableView()->cellForRowAtIndexPath({1, 0}));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->dataLabel()->getText(), "Alpha+Beta & Co b");
  table.viewWillDisappear(false);
}

}  // namespace
}  // namespace halvorn::test
