/*
 * Runs the whole application in the test process and works it as a user would: a test launches it,
 * waits for the catalogue, presses menu buttons, taps table rows or hands over an address, then
 * looks at the screen on top of the navigation stack. The light tests write a fake bridge's
 * pairing into the settings before the launch and judge by the states the bridge recorded. The
 * list filter and the phone layout outlive an application, so fixture destructors put them back.
 * Loads, fades and network answers end later than the call that began them, hence the waits that
 * run events until a condition holds.
 */
#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>

#include "AppDriver.h"
#include "FakeHueBridge.h"
#include "browser/detail/DetailScreens.h"
#include "browser/list/PlanetListScreens.h"
#include "catalogue/CatalogueBody.h"
#include "catalogue/ListFilter.h"
#include "catalogue/System.h"
#include "graphics/GraphicsSetup.h"
#include "graphics/HalvornSharegroup.h"
#include "graphics/UniverseDrawableElement.h"
#include "platform/ScientificNotationLabel.h"
#include "platform/hue/HueLibrary.h"
#include "shell/CorrelationSettingsController.h"
#include "shell/PlanetAboutViewController.h"
#include "shell/PlanetHueController.h"
#include "shell/PlanetHueSetupViewController.h"
#include "shell/ScatterPlotViewController.h"
#include "support/QtWarningGuard.h"
#include "toolkit/OptionCells.h"
#include "toolkit/OptionToggleSwitch.h"
#include "universe/UniverseSearchController.h"
#include "universe/UniverseViewController.h"

namespace halvorn::test {
namespace {

class UserSessionTest : public AppTest {
 protected:
  // The filter is reached through free functions, not through app_, so a choice made in one test
  // would carry over to the next. Resetting it in the destructor also covers a test that stopped
  // at a failed ASSERT.
  ~UserSessionTest() override { resetListFilter(); }

  // Throws where a test would use ASSERT, since those macros return void and this method has to
  // return a reference. GoogleTest reports the exception as a failure, with the title of the
  // screen that was on top instead.
  PlanetListViewController& openDatabase() {
    press("Database");
    auto* list = topAs<PlanetListViewController>();
    if (list == nullptr) throw std::runtime_error("no planet list on top: " + topTitle());
    return *list;
  }
  // Finds a body by its identifier, so that tests do not depend on the order of the list; -1 means
  // the current search and filter leave it out.
  static int rowOf(const PlanetListModel& model, const std::string& identifier) {
    for (int r = 0; r < model.rowCount(); ++r) {
      if (model.bodyAt(r)->identifier() == identifier) return r;
    }
    return -1;
  }
  // Clicks the list's row as a user would.
  static void clickListRow(PlanetListViewController& list, int row) {
    // The row is scrolled into view and events are run first, so that visualRect() describes the
    // row where it now lies. That rectangle is in viewport coordinates, which is why the click
    // goes to the viewport and not to the view itself.
    QListView& view = *list.listView();
    const QModelIndex index = view.model()->index(row, 0);
    view.scrollTo(index);
    QCoreApplication::processEvents();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier,
                      view.visualRect(index).center());
    settle();
  }
  static QString dataText(DetailController& table, IndexPath path) {
    // The cell is asked for only after the scroll has been worked off. The cast gives null both
    // for a missing cell and for a cell of another type, and the placeholder text then shows up in
    // the failure message instead of a crash.
    table.tableView()->scrollToRowAtIndexPath(path);
    QCoreApplication::processEvents();
    auto* row = dynamic_cast<PlanetDetailDataRow*>(table.tableView()->cellForRowAtIndexPath(path));
    return row == nullptr ? QStringLiteral("<no row>")
                          : QString::fromStdString(row->dataLabel()->getText());
  }
};

TEST_F(UserSessionTest, EveryMenuButtonOpensItsScreenAndBackReturnsToTheMenu) {
  launchAndWaitForCatalogue();
  EXPECT_EQ(navigation().count(), 1);
  EXPECT_FALSE(menu().confirmedLabel()->text().isEmpty()) << "the catalogue's counts show";
  struct Case {
    const char* button;
    const char* title;
    bool fullScreen = false;  // no bar: its own on-screen back button returns
  };
  // Rows with two values leave fullScreen at false and take the path with a navigation bar. Button
  // and title are kept apart because they can differ: "Correlation Diagrams" opens a screen titled
  // "Correlations".
  const Case cases[] = {
      {"Database", "Database"},
      {"Milky Way", "Milky Way", true},
      {"Halvorn News", "Halvorn News"},
      {"Correlation Diagrams", "Correlations"},
      {"Background Information", "Background Information"},
      {"About", "About"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    press(c.button);
    if (c.fullScreen) {
      // The menu's buttons fade out before the screen comes.
      ASSERT_TRUE(eventsUntil([this] { return navigation().count() == 2; }));
      EXPECT_EQ(topTitle(), c.title);
      auto* backButton = top()->findChild<QAbstractButton*>("back");
      ASSERT_NE(backButton, nullptr);
      QTest::mouseClick(backButton, Qt::LeftButton);
      settle();
      EXPECT_EQ(top(), delegate().mainMenu());
      continue;
    }
    // The menu and the opened screen make two. The title is checked twice because the screen and
    // the bar above it hold it separately.
    EXPECT_EQ(navigation().count(), 2);
    EXPECT_EQ(topTitle(), c.title);
    EXPECT_EQ(navigation().navigationBar()->title().toStdString(), c.title);
    back();
    EXPECT_EQ(top(), delegate().mainMenu());
  }
}

TEST_F(UserSessionTest, SearchSortFilterAndDetailTables) {
  launchAndWaitForCatalogue();
  PlanetListViewController& list = openDatabase();
  // Taken before anything is typed: it is the measure for the cancelled search and for the
  // filtered list further down.
  const int everything = list.model()->rowCount();
  EXPECT_GT(everything, 50);

  // Typed text finds every name that contains it, a system's whole identifier included.
  QTest::keyClicks(list.searchBar(), "Kepler-16");
  // "Kepler-16" is also the beginning of "Kepler-1647", so a search by containment has to keep
  // both planets.
  EXPECT_GE(rowOf(*list.model(), "Kepler-16 (AB) b"), 0);
  EXPECT_GE(rowOf(*list.model(), "Kepler-1647 (AB) b"), 0);
  QTest::mouseClick(list.cancelButton(), Qt::LeftButton);
  EXPECT_EQ(list.model()->rowCount(), everything);

  // Lists/Sort/Filter: sort by the first quantity ascending, only transiting planets.
  tapRightBarButton();
  auto* sort = topAs<PlanetSortController>();
  ASSERT_NE(sort, nullptr) << topTitle();
  EXPECT_EQ(topTitle(), "Lists/Sort/Filter");
  tapRow(*sort->tableView(), {PlanetSortController::kSortSection, 0});
  tapRow(*sort->tableView(), {PlanetSortController::kOrderSection, 0});
  tapRow(*sort->tableView(), {PlanetSortController::kFilterSection, 1});
  EXPECT_TRUE(isFilterSelected(ListFilter::Transiting));
  back();
  // The same list object is on top again, which keeps the reference `list` usable after the sort
  // screen has gone.
  ASSERT_EQ(top(), &list);
  // The count has to lie strictly between zero and the full list: that shows the filter both lets
  // planets through and takes some away.
  const int transiting = list.model()->rowCount();
  EXPECT_GT(transiting, 0);
  EXPECT_LT(transiting, everything);
  EXPECT_GE(rowOf(*list.model(), "Kepler-16 (AB) b"), 0) << "a transiting planet stays";

  // The planet's detail table: a unit cycles, the favourite toggles.
  clickListRow(list, rowOf(*list.model(), "Kepler-16 (AB) b"));
  // The row clicked was looked up afresh, because the new order and the filter have moved the
  // planets since the earlier search.
  auto* detail = topAs<PlanetDetailController>();
  ASSERT_NE(detail, nullptr) << topTitle();
  EXPECT_EQ(topTitle(), "Kepler-16 (AB) b");
  // The first section starts with the visual rows, and the data rows follow them. Data row 0, the
  // system's known planets, is therefore at `general`, and data row 2, the favourite, at `general
  // + 2`.
  const int general = static_cast<int>(detail->visualRows().size());
  const IndexPath mass{1, 0};
  const QString massBefore = dataText(*detail, mass);
  tapRow(*detail->tableView(), mass);
  EXPECT_NE(dataText(*detail, mass), massBefore) << "the mass in another unit";
  const IndexPath favourite{0, general + 2};
  EXPECT_EQ(dataText(*detail, favourite), "no");
  tapRow(*detail->tableView(), favourite);
  EXPECT_EQ(dataText(*detail, favourite), "yes");

  // "Known planets in system" lists the system's planets.
  tapRow(*detail->tableView(), {0, general});
  auto* systemList = topAs<PlanetListViewController>();
  ASSERT_NE(systemList, nullptr) << topTitle();
  // The tap goes through an address, which rebuilds the stack: the menu, the list and the detail
  // table made three, now there are the menu and the new list. `list` and `detail` are not used
  // after this point.
  EXPECT_EQ(navigation().count(), 2);
  // One row, although the same text typed by hand also finds Kepler-1647 (AB) b: the link names
  // the system exactly.
  EXPECT_EQ(systemList->model()->rowCount(), 1);
  EXPECT_EQ(systemList->searchBar()->text(), "Kepler-16");
  back();

  // A moon's table.
  resetListFilter();
  // The transiting filter belongs to no single list and would still hold here, so it is reset
  // before this list is opened. Otherwise Phobos would be looked for among transiting planets.
  PlanetListViewController& again = openDatabase();
  QTest::keyClicks(again.searchBar(), "Phobos");
  const int phobos = rowOf(*again.model(), "Phobos");
  ASSERT_GE(phobos, 0);
  clickListRow(again, phobos);
  auto* moon = topAs<SatelliteDetailController>();
  ASSERT_NE(moon, nullptr) << topTitle();
  EXPECT_EQ(topTitle(), "Phobos");
  // A moon's section 1 begins with the body it circles, where a planet's begins with the mass.
  EXPECT_EQ(dataText(*moon, {1, 0}), "Mars");
  back();
  back();
  EXPECT_EQ(top(), delegate().mainMenu());
}

TEST_F(UserSessionTest, DetailRowsKeepTheirValuesInPlaceAfterScrolling) {
  launchAndWaitForCatalogue();
  PlanetListViewController& list = openDatabase();
  QTest::keyClicks(list.searchBar(), "Earth");
  clickListRow(list, rowOf(*list.model(), "Earth"));
  auto* earth = topAs<PlanetDetailController>();
  ASSERT_NE(earth, nullptr) << topTitle();
  // Used below as the first data row, so that the scroll back up ends among the rows with values
  // and not among the visual ones.
  const int general = static_cast<int>(earth->visualRows().size());

  // Down to the web links and up again: every value ends where its own mark leaves room.
  TableView& table = *earth->tableView();
  // Going to the very last row takes the upper rows out of view, so that they have to be shown and
  // laid out anew on the way back.
  const int last = earth->numberOfSections() - 1;
  table.scrollToRowAtIndexPath({last, earth->numberOfRowsInSection(last) - 1});
  QCoreApplication::processEvents();
  table.scrollToRowAtIndexPath({0, general});
  QCoreApplication::processEvents();
  int rows = 0;
  for (TableViewCell* cell : table.visibleCells()) {
    auto* row = qobject_cast<PlanetDetailDataRow*>(cell);
    if (row == nullptr) continue;
    ++rows;
    const bool mark = row->accessory() != TableViewCell::Accessory::None;
    // QRect::right() is the last pixel inside the rectangle, hence the + 1 to get the edge. In a
    // row 320 wide the value ends at 310 without a mark and at 267 with one, as 320 - 10 - 43 =
    // 267.
    EXPECT_EQ(row->dataLabel()->geometry().right() + 1, row->width() - 10 - (mark ? 43 : 0))
        << row->mainLabel()->text().toStdString();
  }
  // Cells of other types are skipped above, so without this count the loop could pass having
  // compared nothing.
  EXPECT_GT(rows, 5);
  const QByteArray folder = qgetenv("HALVORN_SCREENSHOT_DIR");
  if (!folder.isEmpty()) {
    delegate().window()->grab().save(
        QDir(QString::fromLocal8Bit(folder)).filePath("detail-after-scrolling.png"));
  }
}

TEST_F(UserSessionTest, CorrelationPlotAndAboutScreen) {
  launchAndWaitForCatalogue();
  press("Correlation Diagrams");
  auto* settings = topAs<CorrelationSettingsController>();
  ASSERT_NE(settings, nullptr) << topTitle();
  tapRow(*settings->tableView(), {CorrelationSettingsController::XAxisSection, 1});
  tapRow(*settings->tableView(), {CorrelationSettingsController::GenerateSection, 0});
  auto* plot = topAs<ScatterViewController>();
  ASSERT_NE(plot, nullptr) << topTitle();
  EXPECT_EQ(topTitle(), "Correlation Plot");
  back();
  EXPECT_EQ(top(), settings);
  back();

  press("About");
  auto* about = topAs<PlanetAboutViewController>();
  ASSERT_NE(about, nullptr) << topTitle();
  // The index into options() is also the row in OptionsSection, as the scroll below uses 2 as
  // well. The label check ties that number to the intended option, should the order change.
  auto* hideErrorBars = dynamic_cast<TableViewCellSwitchOption*>(about->options()[2].get());
  ASSERT_NE(hideErrorBars, nullptr);
  EXPECT_EQ(hideErrorBars->label(), "Hide error bars");
  about->tableView()->scrollToRowAtIndexPath({PlanetAboutViewController::OptionsSection, 2});
  settle();
  // The click is sent straight to the switch widget, which has to be on screen for it; that is the
  // reason for the scroll before it.
  ASSERT_TRUE(hideErrorBars->mainSwitch()->isVisible());
  QTest::mouseClick(hideErrorBars->mainSwitch(), Qt::LeftButton);
  EXPECT_TRUE(hideErrorBars->isOn());
  EXPECT_TRUE(app_->environment().settings.boolForKey("hideerrorbars"));

  // "Reload planet database": back to the menu, which shows the counts again after the load.
  int loads = 0;
  // Connected before the tap that starts the load, so that its end cannot be missed.
  QObject::connect(&delegate(), &HalvornAppDelegate::catalogueLoaded, [&loads] { ++loads; });
  tapRow(*about->tableView(), {PlanetAboutViewController::OptionsSection, 7});
  // The end of the load and the menu being ready are two separate moments. The button is pressed
  // further down only after both have come.
  ASSERT_TRUE(eventsUntil([&] { return loads == 1; }));
  EXPECT_EQ(top(), delegate().mainMenu());
  ASSERT_TRUE(eventsUntil([this] { return menuReady(); }));
  EXPECT_FALSE(menu().confirmedLabel()->text().isEmpty());
  press("Database");
  EXPECT_EQ(topTitle(), "Database");
}

TEST_F(UserSessionTest, LightSetupOpensFromTheAboutScreen) {
  launchAndWaitForCatalogue();
  press("About");
  auto* about = topAs<PlanetAboutViewController>();
  ASSERT_NE(about, nullptr) << topTitle();
  tapRow(*about->tableView(), {PlanetAboutViewController::OptionsSection, 0});
  auto* setup = topAs<PlanetHueSetupViewController>();
  ASSERT_NE(setup, nullptr) << topTitle();
  EXPECT_EQ(topTitle(), "Philips Hue");
  // Off until the user switches it on (which would search the network).
  EXPECT_FALSE(setup->sdkSwitch()->isChecked());
  ASSERT_NE(delegate().existingPlanetHueController(), nullptr);
  // The controller is there even with the control off; the library, which does the talking to a
  // bridge, is what stays null until the control is on.
  EXPECT_EQ(delegate().existingPlanetHueController()->hueLibrary(), nullptr);
  QDir folder(QDir::current().filePath("screenshots"));
  // save() does not make folders, so the folder is made first; mkpath() also succeeds when it is
  // already there.
  folder.mkpath(".");
  EXPECT_TRUE(delegate().window()->grab().save(folder.filePath("app-hue-setup.png")));
  back();
  EXPECT_EQ(top(), about);
}

TEST_F(UserSessionTest, LightsFollowThePlanetOnScreen) {
  // A bridge paired in an earlier run, and the control left on.
  FakeHueBridge bridge;
  // The name has to match the one stored in the settings below, as the fake knows no other user.
  // All of it is written before the launch, since nothing later in the test asks for a connection.
  bridge.users.insert("paired-user");
  Settings& settings = app_->environment().settings;
  settings.setString(HueLibrary::kBridgeAddressKey, "127.0.0.1");
  settings.setInteger(HueLibrary::kBridgePortKey, bridge.port());
  settings.setString(HueLibrary::kUserNameKey, "paired-user");
  settings.setBool("hueEnabled", true);
  launchAndWaitForCatalogue();
  // Searches from the newest state backwards, so it gives the light's latest hue. -1 stands both
  // for a light without a state and for a state without a hue.
  const auto hueOfLight1 = [&bridge] {
    for (auto it = bridge.statesSent().rbegin(); it != bridge.statesSent().rend(); ++it) {
      if (it->light == "1") return it->state.value("hue").toInt(-1);
    }
    return -1;
  };
  // First the Sun (5778 K), once connected.
  ASSERT_TRUE(eventsUntil([&] { return bridge.statesSent().size() >= 3; }));
  EXPECT_EQ(hueOfLight1(), 3534);
  // A planet around a binary: the colour of its system's first star, Kepler-16 A at 4450 K.
  EXPECT_TRUE(delegate().openUrl("halvorn://Kepler-16%20(AB)%20b"));
  // Three lights get a state for each body shown: three for the Sun and three more for the
  // planet's star, which makes six.
  ASSERT_TRUE(eventsUntil([&] { return bridge.statesSent().size() >= 6; }));
  EXPECT_EQ(hueOfLight1(), 5557);
  // The stored address is enough to connect, so the fake's /portal path is not asked.
  EXPECT_EQ(bridge.requestsTo("/portal"), 0);
}

TEST_F(UserSessionTest, LightsEndOnThePlanetOfAnAddressGivenAtLaunch) {
  // The detail table opens before the fixed-function preload has made the Solar System's
  // textures: its size row is made without them.
  const ExpectedQtWarnings early({"^Cannot create SVSolarSystemObject\\.$"});
  FakeHueBridge bridge;
  bridge.users.insert("paired-user");
  Settings& settings = app_->environment().settings;
  settings.setString(HueLibrary::kBridgeAddressKey, "127.0.0.1");
  settings.setInteger(HueLibrary::kBridgePortKey, bridge.port());
  settings.setString(HueLibrary::kUserNameKey, "paired-user");
  settings.setBool("hueEnabled", true);
  // A slow bridge: its first answer comes after the planet is on screen.
  bridge.holdReplies = true;
  launchAndWaitForCatalogue(QStringLiteral("halvorn://Kepler-16%20(AB)%20b"));
  ASSERT_EQ(topTitle(), "Kepler-16 (AB) b");
  // The planet is on screen while the bridge has yet to answer, so no colour can have been sent.
  // This fixes the order of events that the rest of the test relies on.
  EXPECT_TRUE(bridge.statesSent().empty());
  // Holding is switched off before the waiting answers are let go, so that answers to the requests
  // that follow go out at once.
  bridge.holdReplies = false;
  bridge.release();
  // Kepler-16 A at 4450 K, after the Sun of the first connection.
  const auto lastHue = [&bridge](const QString& light) {
    for (auto it = bridge.statesSent().rbegin(); it != bridge.statesSent().rend(); ++it) {
      if (it->light == light) return it->state.value("hue").toInt(-1);
    }
    return -1;
  };
  // Waits for the final hue of all three lights rather than for a number of states, because the
  // Sun's states arrive first and a count could be reached too early.
  ASSERT_TRUE(eventsUntil(
      [&] { return lastHue("1") == 5557 && lastHue("2") == 5557 && lastHue("3") == 5557; }));
  // The first state recorded is still the Sun's, which shows that the star's colour came as a
  // later change.
  EXPECT_EQ(bridge.statesSent().front().state.value("hue").toInt(), 3534);
}

TEST_F(UserSessionTest, ResetTurnsTheLightControlOff) {
  FakeHueBridge bridge;
  bridge.users.insert("paired-user");
  Settings& settings = app_->environment().settings;
  settings.setString(HueLibrary::kBridgeAddressKey, "127.0.0.1");
  settings.setInteger(HueLibrary::kBridgePortKey, bridge.port());
  settings.setString(HueLibrary::kUserNameKey, "paired-user");
  settings.setBool("hueEnabled", true);
  launchAndWaitForCatalogue();
  PlanetHueController* hue = delegate().existingPlanetHueController();
  ASSERT_NE(hue, nullptr);
  // The reset has to meet a live connection; without this wait it could come before the library
  // had connected.
  ASSERT_TRUE(eventsUntil([&] { return hue->hueLibrary()->localConnected(); }));

  press("About");
  auto* about = topAs<PlanetAboutViewController>();
  ASSERT_NE(about, nullptr) << topTitle();
  int loads = 0;
  QObject::connect(&delegate(), &HalvornAppDelegate::catalogueLoaded, [&loads] { ++loads; });
  tapRow(*about->tableView(), {PlanetAboutViewController::OptionsSection, 6});
  // The reset ends in a new load of the catalogue, and its effects are checked once that load is
  // over.
  ASSERT_TRUE(eventsUntil([&] { return loads == 1; }));
  EXPECT_EQ(hue->hueLibrary(), nullptr);
  // The key is gone altogether, not merely set to false. That matters for the return from the
  // background below, where a setting left on could start the control again.
  EXPECT_FALSE(settings.contains("hueEnabled"));
  // Restored from minimised, it stays off.
  delegate().applicationDidEnterBackground();
  delegate().applicationWillEnterForeground();
  EXPECT_EQ(hue->hueLibrary(), nullptr);

  // The setup screen shows the control off.
  ASSERT_TRUE(eventsUntil([this] { return menuReady(); }));
  press("About");
  // Fetched again, because the return to the menu after the reset took the earlier About screen
  // off the stack.
  about = topAs<PlanetAboutViewController>();
  ASSERT_NE(about, nullptr) << topTitle();
  tapRow(*about->tableView(), {PlanetAboutViewController::OptionsSection, 0});
  auto* setup = topAs<PlanetHueSetupViewController>();
  ASSERT_NE(setup, nullptr) << topTitle();
  EXPECT_FALSE(setup->sdkSwitch()->isChecked());
  EXPECT_TRUE(setup->currentBridgeLabel()->text().isEmpty());
  QDir folder(QDir::current().filePath("screenshots"));
  folder.mkpath(".");
  EXPECT_TRUE(delegate().window()->grab().save(folder.filePath("app-hue-setup-after-reset.png")));
}

TEST_F(UserSessionTest, AddressesOpenedThroughTheDelegate) {
  launchAndWaitForCatalogue();
  EXPECT_TRUE(delegate().openUrl("halvorn://Kepler-16/all"));
  auto* list = topAs<PlanetListViewController>();
  ASSERT_NE(list, nullptr) << topTitle();
  EXPECT_EQ(list->model()->rowCount(), 1);

  EXPECT_TRUE(delegate().openUrl("halvorn://Kepler-16%20(AB)%20b"));
  // Menu, list and detail table: an address for a planet puts the list beneath it, so that going
  // back leads there.
  EXPECT_EQ(navigation().count(), 3) << "the list under the detail table";
  EXPECT_EQ(topTitle(), "Kepler-16 (AB) b");

  // The galaxy view, turned to the system the address names.
  EXPECT_TRUE(delegate().openUrl("halvorn://Kepler-16%20(AB)%20b/milkyway"));
  auto* universe = topAs<universe::UniverseViewController>();
  ASSERT_NE(universe, nullptr) << topTitle();
  EXPECT_EQ(topTitle(), "Milky Way");
  ASSERT_NE(universe->camera().systemMovingTo, nullptr);
  EXPECT_EQ(universe->camera().systemMovingTo->identifier(), "Kepler-16");
  EXPECT_EQ(universe->camera().animationDirection, universe::kOutGlideIn);

  // "%zz" is not a valid percent escape, while the address after it is well formed but names
  // nothing in the catalogue. Both are refused, and both still leave the user at the menu.
  EXPECT_FALSE(delegate().openUrl("halvorn://Kepler%zz16/all"));
  EXPECT_EQ(top(), delegate().mainMenu());
  EXPECT_FALSE(delegate().openUrl("halvorn://Nowhere-at-all"));
  EXPECT_EQ(top(), delegate().mainMenu());

  // During a load the address waits for its end; the newest one wins.
  delegate().loadPlanets();
  ASSERT_TRUE(delegate().isLoadingPlanets());
  EXPECT_TRUE(delegate().openUrl("halvorn://Kepler-16%20(AB)%20b"));
  EXPECT_TRUE(delegate().openUrl("halvorn://Kepler-16/all"));
  // True from openUrl() means here that the address was accepted, not that a screen has opened:
  // the menu stays on top until the load is over.
  EXPECT_EQ(top(), delegate().mainMenu());
  ASSERT_TRUE(eventsUntil([this] { return !delegate().isLoadingPlanets(); }));
  settle();
  list = topAs<PlanetListViewController>();
  ASSERT_NE(list, nullptr) << topTitle();
  // A list on top and not the detail table: the second address has replaced the first.
  EXPECT_EQ(list->model()->rowCount(), 1);
}

TEST_F(UserSessionTest, AnAddressGivenAtLaunchOpensAfterTheFirstLoad) {
  // The detail table opens before the fixed-function preload has made the Solar System's
  // textures: its size row is made without them.
  const ExpectedQtWarnings early({"^Cannot create SVSolarSystemObject\\.$"});

  launchAndWaitForCatalogue(QStringLiteral("halvorn://Kepler-16%20(AB)%20b"));
  EXPECT_EQ(topTitle(), "Kepler-16 (AB) b");
}

TEST_F(UserSessionTest, QuittingWithScreensOpenOrALoadRunning) {
  launchAndWaitForCatalogue();
  PlanetListViewController& list = openDatabase();
  clickListRow(list, 0);
  ASSERT_EQ(navigation().count(), 3);
  // `list` refers to a screen of this application and must not be touched from here on.
  app_.reset();  // with the detail table on top

  // A second application in the same process formats with its own services.
  app_ = std::make_unique<Application>();
  launchAndWaitForCatalogue();
  ASSERT_TRUE(delegate().openUrl("halvorn://Kepler-16%20(AB)%20b"));
  EXPECT_EQ(topTitle(), "Kepler-16 (AB) b");
  back();
  back();
  press("About");
  delegate().loadPlanets();
  // Makes sure the load has not ended yet, or the reset below would not test what it is meant to.
  EXPECT_TRUE(delegate().isLoadingPlanets());
  app_.reset();  // during the load
}

class PhoneSessionTest : public AppTest {
 protected:
  // The settings text is handed to the base class because the idiom has to be known while the
  // application is being set up.
  PhoneSessionTest() : AppTest("[General]\ndeviceIdiom=phone\n") {}
  // The layout is the process's: later tests start as the desktop does.
  ~PhoneSessionTest() override { graphics::useTabletLayout(true); }
};

TEST_F(PhoneSessionTest, ThePhoneIdiomReachesTheGraphicsLayers) {
  // There is no launch in this test: constructing the fixture with the phone setting is enough for
  // the graphics layers to follow it.
  EXPECT_FALSE(graphics::DeviceTraits::current().isIpad) << "star sizes of a phone";
  EXPECT_EQ(graphics::HalvornSharegroup::defaultSharegroup().labelBox(), QSizeF(256, 32));
  graphics::UniverseDrawableElement layer;
  EXPECT_FALSE(layer.isIpad());
}

}  // namespace
}  // namespace halvorn::test

namespace halvorn::test {
namespace {

class UniverseSearchSessionTest : public AppTest {};

TEST_F(UniverseSearchSessionTest, SearchFromTheMilkyWayFindsAMoonAndFliesThere) {
  launchAndWaitForCatalogue();
  press("Milky Way");
  ASSERT_TRUE(eventsUntil([this] { return navigation().count() == 2; }));
  auto* universe = topAs<universe::UniverseViewController>();
  ASSERT_NE(universe, nullptr) << topTitle();
  universe->buttonPressed("search");
  settle();
  auto* search = topAs<universe::UniverseSearchController>();
  ASSERT_NE(search, nullptr) << topTitle();
  EXPECT_EQ(topTitle(), "Search");
  EXPECT_FALSE(search->swapButton()->isVisible()) << "no asteroids in the Milky Way";
  QTest::keyClicks(search->searchBar(), "saturn");
  settle();
  // The search for "saturn" finds more than the planet: its moons are listed too, Titan among
  // them, with the planet itself first.
  ASSERT_GT(search->numberOfRowsInSection(0), 1);
  EXPECT_EQ(search->filteredPlanets().front()->identifier(), "Saturn");
  QDir folder(QDir::current().filePath("screenshots"));
  folder.mkpath(".");
  EXPECT_TRUE(delegate().window()->grab().save(folder.filePath("app-universe-search.png")));

  CatalogueBody* titan = nullptr;
  int row = 0;
  // `row` is declared outside the loop because the tap needs it afterwards; the position in
  // filteredPlanets() is also the table row.
  for (; row < search->numberOfRowsInSection(0); ++row) {
    if (search->filteredPlanets()[row]->identifier() == "Titan") {
      titan = search->filteredPlanets()[row];
      break;
    }
  }
  ASSERT_NE(titan, nullptr);
  tapRow(*search->tableView(), {0, row});
  // Choosing a result closes the search, and the same galaxy view that opened it is on top again,
  // so `universe` can still be used.
  ASSERT_TRUE(eventsUntil([&] { return top() == universe; })) << topTitle();
  EXPECT_EQ(universe->camera().planetMovingTo, titan);
  // Saturn's system is the current one: the flight turns at the current scale at its first
  // frame and zooms in, so either state may be seen here.
  const int state = universe->camera().animationDirection;
  EXPECT_TRUE(state == universe::kOutGlideIn || state == universe::kZoomIn) << state;
}

}  // namespace
}  // namespace halvorn::test
