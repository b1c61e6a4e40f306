/*
 * Drives the planet list with its search bar, a single list cell, and the screen for lists,
 * sorting and filters. The list and the sort screen are joined by the store's selected lists and
 * by globals such as filterText and selectedSearchProperty. Typing rebuilds the list's model at
 * once, while a change made on the sort screen shows only when the list appears again. The tests
 * therefore call viewWillAppear() or pop the sort screen before they read the rows.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

#include "BrowserFixture.h"
#include "browser/list/PlanetCell.h"
#include "browser/list/PlanetListModel.h"
#include "browser/list/PlanetListViewController.h"
#include "browser/list/PlanetSortController.h"
#include "catalogue/ListFilter.h"
#include "toolkit/BlackTableViewController.h"
#include "toolkit/NavigationStack.h"

namespace halvorn::test {
namespace {

class ListAndSortTest : public BrowserTest {
 protected:
  // The tests write globals that outlive the fixture. GoogleTest destroys the fixture after each
  // test, even one that a failed ASSERT left early, so the reset here still runs.
  ~ListAndSortTest() override { resetListFilter(); }
  // Sends one key press per character, so the edit reports a user's change each time, which
  // setText() would not do. sendEvent() delivers before it returns and does not take the event
  // over, so the event can live on the stack and the model can be checked straight after.
  // Characters go in at the cursor, after any text already there.
  static void type(QLineEdit& edit, const QString& text) {
    for (const QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(&edit, &press);
    }
  }
  // Names come in display order, so comparing the result with a list checks the sorting as well as
  // the choice of rows.
  static std::vector<std::string> rows(const PlanetListModel& model) {
    std::vector<std::string> names;
    for (int r = 0; r < model.rowCount(); ++r) names.push_back(model.bodyAt(r)->identifier());
    return names;
  }
};

TEST_F(ListAndSortTest, SearchRebuildsOnEveryKeystrokeAndCancelShowsEverythingAgain) {
  auto* list = new PlanetListViewController(context_);
  NavigationController navigation(list);
  const auto all = rows(*list->model());
  EXPECT_EQ(all.size(), 5u) << "four planets and the moon of the chosen lists";
  // The lower-case text finds "Triple Ab", so the search ignores case.
  type(*list->searchBar(), "tri");
  EXPECT_EQ(filterText, "tri");
  EXPECT_EQ(rows(*list->model()), (std::vector<std::string>{"Triple Ab"}));
  // The bar now holds "trix", which matches nothing.
  type(*list->searchBar(), "x");
  EXPECT_EQ(list->model()->rowCount(), 0);
  list->cancelButton()->click();
  EXPECT_EQ(filterText, "");
  EXPECT_TRUE(list->searchBar()->text().isEmpty());
  EXPECT_EQ(rows(*list->model()).size(), all.size());

  // With no list chosen the list is empty.
  store_->planetListsSelected().clear();
  // Brings the list up to date with the store's selection, which was changed behind its back.
  list->viewWillAppear(false);
  EXPECT_EQ(list->model()->rowCount(), 0);
}

// The rows paint all their pixels, their separator included, and the viewport fills only what
// no row covers: beside and below the rows, or all of it when a search leaves none.
TEST_F(ListAndSortTest, RowsAndTheRoomBelowThemArePaintedWithoutTheViewportsFill) {
  auto* list = new PlanetListViewController(context_);
  NavigationController navigation(list);
  navigation.resize(600, 800);
  navigation.show();
  QApplication::processEvents();
  QWidget* viewport = list->listView()->viewport();
  const QColor gray = BlackTableViewController::kDarkGray;
  // Draws the viewport afresh at each call, so a colour read after a search shows the new state.
  const auto colourAt = [viewport](int x, int y) {
    return viewport->grab().toImage().pixelColor(x, y).rgb();
  };
  const int rows = list->model()->rowCount();
  ASSERT_GT(rows, 1);
  const QRect first = list->listView()->visualRect(list->model()->index(0, 0));
  const QRect last = list->listView()->visualRect(list->model()->index(rows - 1, 0));
  // Stops here if the rows fill the viewport, because the probe 10 pixels below the last row would
  // then miss the empty room.
  ASSERT_LT(last.bottom() + 20, viewport->height()) << "room below the rows";
  const int x = first.width() - 3;  // right of the row's texts, inside the row
  EXPECT_EQ(colourAt(x, first.top() + 2), QColor(Qt::black).rgb());
  // QRect::bottom() is the last pixel line inside the rectangle, so the separator belongs to the
  // row and not to the gap below it.
  EXPECT_EQ(colourAt(x, first.bottom()), gray.rgb()) << "the separator";
  EXPECT_EQ(colourAt(x, last.bottom() + 10), gray.rgb()) << "below the rows";

  type(*list->searchBar(), "xyz");
  QApplication::processEvents();
  ASSERT_EQ(list->model()->rowCount(), 0);
  // Uses the position measured before the search, since no row is left to ask for one.
  EXPECT_EQ(colourAt(x, first.top() + 2), gray.rgb()) << "where a row was";
}

TEST_F(ListAndSortTest, ATextSetBeforeOpeningShowsInTheBarAndRowsOpenDetailTables) {
  // Must be written before the controller is made, as the bar takes its first text from this
  // global.
  filterText = "Alpha";
  auto* list = new PlanetListViewController(context_);
  NavigationController navigation(list);
  EXPECT_EQ(list->searchBar()->text(), "Alpha");
  const auto names = rows(*list->model());
  EXPECT_EQ(names.size(), 3u) << "two planets and the moon";
  for (int r = 0; r < list->model()->rowCount(); ++r) {
    // Each detail table is popped again, so the next openRow() starts with the list on top.
    list->openRow(r);
    EXPECT_EQ(navigation.topViewController()->title().toStdString(),
              list->model()->bodyAt(r)->identifier());
    navigation.popViewController(false);
  }
}

TEST_F(ListAndSortTest, OnlyAListOpenedForOneSystemKeepsToThatSystem) {
  store_->planetListsSelected().push_back("Kepler Objects of Interest");
  // "Kepler-10 b" also begins with "Kepler-1", so text alone cannot separate the two systems.
  const std::vector<std::string> both{"Kepler-1 b", "Kepler-10 b"};
  auto* list = new PlanetListViewController(context_);
  NavigationController navigation(list);
  // Typed text that happens to be a system's identifier lists what the store selected, in any case.
  for (const char* typed : {"Kepler-1", "kepler-1"}) {
    SCOPED_TRACE(typed);
    // Empties the bar first, otherwise the second pass would type onto the end of the first text.
    list->cancelButton()->click();
    type(*list->searchBar(), typed);
    EXPECT_EQ(rows(*list->model()), both);
  }

  // As the "/all" address opens it: that system only, also when shown again.
  list->cancelButton()->click();
  filterText = "Kepler-1";
  // The text in filterText still matches both planets; this call is what narrows the rows to one.
  list->restrictToSystem("Kepler-1");
  EXPECT_EQ(rows(*list->model()), (std::vector<std::string>{"Kepler-1 b"}));
  list->viewWillAppear(false);
  EXPECT_EQ(rows(*list->model()), (std::vector<std::string>{"Kepler-1 b"}));
  // The user's first edit lifts it.
  type(*list->searchBar(), "0");
  EXPECT_EQ(rows(*list->model()), (std::vector<std::string>{"Kepler-10 b"}));
  list->searchBar()->setText("Kepler-1");
  // setText() does not emit QLineEdit's textEdited(), so the handler is called by hand. Both
  // planets return although the text is the system's identifier again: the restriction does not
  // come back by itself.
  list->searchTextChanged("Kepler-1");
  EXPECT_EQ(rows(*list->model()), both);
}

TEST_F(ListAndSortTest, CellsForPlanetsAndMoons) {
  PlanetCell cell(format_, DeviceIdiom::Tablet);
  cell.didLoad();
  Planet& p = planet("Alpha+Beta & Co b");
  // Set before the planet is given to the cell, which then has the mark to show.
  p.setIsNewest(true);
  cell.setPlanet(&p);
  EXPECT_EQ(cell.nameLabel, "Alpha+Beta & Co b");
  EXPECT_EQ(cell.massLabel.getText(), "2.50");
  EXPECT_EQ(cell.discoveryMethodLabel, "RV");
  EXPECT_EQ(cell.lastUpdatedLabel, "Mar 7, 2015");
  EXPECT_EQ(cell.stellarMass.getText(), "1.100");
  EXPECT_TRUE(cell.imageViewNew);
  EXPECT_FALSE(cell.imageViewFavorite);
  EXPECT_FALSE(cell.imageViewMain.isNull());

  // The same cell is used again, as a table does, so the 1.100 of the planet before must give way
  // to "N/A".
  cell.setPlanet(&planet("Rogue b"));
  EXPECT_EQ(cell.stellarMass.getText(), "N/A") << "no star";

  // Going from planet to moon has to clear the planet pointer and the marks; imageViewNew was true
  // for the first planet.
  cell.setSatellite(&moon("Alpha moon"));
  EXPECT_EQ(cell.p(), nullptr);
  EXPECT_EQ(cell.nameLabel, "Alpha moon");
  EXPECT_EQ(cell.discoveryMethodLabel, "N/A");
  EXPECT_EQ(cell.lastUpdatedLabel, "N/A");
  EXPECT_FALSE(cell.imageViewNew);
  EXPECT_FALSE(cell.imageViewFavorite);
}

TEST_F(ListAndSortTest, SortScreenMarksFollowTheGlobalsAndTapsWriteThem) {
  PlanetSortController sort(*store_);
  EXPECT_EQ(sort.title(), "Lists/Sort/Filter");
  EXPECT_EQ(sort.numberOfRowsInSection(PlanetSortController::kSortSection), 14);
  EXPECT_EQ(sort.numberOfRowsInSection(PlanetSortController::kOrderSection), 2);
  EXPECT_EQ(sort.numberOfRowsInSection(PlanetSortController::kFilterSection), 13);
  // Fourteen properties have the indices 0 to 13, so 13 is the last name and 14 gives an empty
  // string instead of failing.
  EXPECT_EQ(PlanetSortController::getNameForIndex(13), "Visual magnitude of host star");
  EXPECT_EQ(PlanetSortController::getNameForIndex(14), "");

  // After a load: last updated, descending, no filter.
  EXPECT_TRUE(sort.isMarked({PlanetSortController::kSortSection, 9}));
  EXPECT_TRUE(sort.isMarked({PlanetSortController::kOrderSection, 1}));
  // Written past the controller on purpose of the check: isMarked() must read the global at each
  // call and keep no copy.
  selectedSearchProperty = 3;
  EXPECT_TRUE(sort.isMarked({PlanetSortController::kSortSection, 3}));
  EXPECT_FALSE(sort.isMarked({PlanetSortController::kSortSection, 9}));

  sort.didSelectRowAtIndexPath({PlanetSortController::kSortSection, 5});
  EXPECT_EQ(selectedSearchProperty, 5);
  sort.didSelectRowAtIndexPath({PlanetSortController::kOrderSection, 0});
  EXPECT_EQ(selectedOrder, kSortAscending);
  sort.didSelectRowAtIndexPath({PlanetSortController::kFilterSection, 1});
  EXPECT_TRUE(isFilterSelected(ListFilter::Transiting));
  EXPECT_TRUE(sort.isMarked({PlanetSortController::kFilterSection, 1}));
  // Filter rows toggle, so a second tap on the same row turns the filter off. Sort and order rows
  // instead replace the value chosen before.
  sort.didSelectRowAtIndexPath({PlanetSortController::kFilterSection, 1});
  EXPECT_FALSE(isFilterSelected(ListFilter::Transiting));

  // Lists: text with the member count; a tap takes the list out, another puts it back.
  IndexPath confirmed{PlanetSortController::kListsSection, -1};
  // Finds the row by its text, so the test does not depend on the order of the lists. The row
  // stays -1 when none matches, and the ASSERT below stops the test before that is used as an
  // index.
  for (int r = 0; r < sort.numberOfRowsInSection(PlanetSortController::kListsSection); ++r) {
    if (sort.textForRow({PlanetSortController::kListsSection, r}).startsWith("Confirmed"))
      confirmed.row = r;
  }
  ASSERT_GE(confirmed.row, 0);
  EXPECT_EQ(sort.textForRow(confirmed), "Confirmed planets (4)");
  EXPECT_TRUE(sort.isMarked(confirmed));
  sort.didSelectRowAtIndexPath(confirmed);
  EXPECT_FALSE(sort.isMarked(confirmed));
  EXPECT_EQ(store_->planetListsSelected(), std::vector<std::string>{"Solar System"});
  sort.didSelectRowAtIndexPath(confirmed);
  EXPECT_TRUE(sort.isMarked(confirmed));
}

TEST_F(ListAndSortTest, AFilterTurnedOnAppliesWhenTheListIsShownAgain) {
  auto* list = new PlanetListViewController(context_);
  NavigationController navigation(list);
  list->sort();
  // The sort screen is pushed onto the same navigation, so it is now on top and the list waits
  // beneath it.
  auto* sort = dynamic_cast<PlanetSortController*>(navigation.topViewController());
  ASSERT_NE(sort, nullptr);
  sort->didSelectRowAtIndexPath({PlanetSortController::kFilterSection, 0});  // RV only
  EXPECT_EQ(list->model()->rowCount(), 5) << "not before the list is shown again";
  navigation.popViewController(false);
  // The moon stays in the list under this filter, although a cell shows "N/A" as its discovery
  // method.
  EXPECT_EQ(rows(*list->model()), (std::vector<std::string>{"Alpha+Beta & Co b", "Alpha moon"}));
}

}  // namespace
}  // namespace halvorn::test
