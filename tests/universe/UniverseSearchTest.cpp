/*
 * Exercises the universe screen's search at three levels: the free functions that turn a text into
 * rows, the controller that shows and filters those rows, and the cells that draw them. The
 * fixture writes a small asteroid table to disk, then puts the screen on a navigation stack above
 * a plain root controller. A search opened by the screen's button is therefore the third entry,
 * and a choice that succeeds brings the count back to two. Expected planet rows are built from the
 * catalogue itself, so the tests do not depend on how many moons it holds.
 */
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <cstring>
#include <fstream>

#include "GLTestSupport.h"
#include "UniverseFixture.h"
#include "catalogue/PlanetManager.h"
#include "catalogue/Satellite.h"
#include "platform/ScientificNotationLabel.h"
#include "support/EventsUntil.h"
#include "toolkit/NavigationStack.h"
#include "universe/AsteroidCell.h"
#include "universe/AsteroidTable.h"
#include "universe/UniverseSearchController.h"
#include "universe/UniverseSearchRows.h"
#include "universe/UniverseViewController.h"

namespace halvorn::test {
namespace {

using namespace universe;

// Packs one record by hand: two floats at offsets 0 and 4, then the name at offset 8. The string
// starts out zeroed, so a short name ends in zero bytes, while one that fills its field has no
// terminator at all.
std::string record(float semimajoraxis, float period, const std::string& name) {
  std::string bytes(kAsteroidRecordBytes, '\0');
  std::memcpy(bytes.data(), &semimajoraxis, 4);  // the build machines are little-endian
  std::memcpy(bytes.data() + 4, &period, 4);
  std::memcpy(bytes.data() + 8, name.data(), std::min(name.size(), kAsteroidNameBytes));
  return bytes;
}

// Three asteroids, the last with a name that fills all sixteen bytes, and a cut-off record.
std::string asteroidFixture() {
  // The ten trailing bytes are fewer than the eight of the floats plus a sixteen-byte name, so a
  // reader has to stop after three asteroids.
  return record(2.77f, 1680, "Ceres") + record(2.36f, 1325, "Vesta") +
         record(3.1f, 2000, "Abcdefghijklmnop") + std::string(10, 'x');
}

// Reduces rows to their identifiers in the same order, so comparing two lists checks order and
// duplicates as well as content.
std::vector<std::string> names(const std::vector<CatalogueBody*>& rows) {
  std::vector<std::string> out;
  for (const CatalogueBody* body : rows) out.push_back(body->identifier());
  return out;
}

class UniverseSearchTest : public UniverseTest {
 protected:
  UniverseSearchTest() {
    std::ofstream(bundle_ / "asteroids.names", std::ios::binary) << asteroidFixture();
    asteroidPath_ = QString::fromStdString((bundle_ / "asteroids.names").string());
    settings_.setDouble(kMessageSelectedPlanetsKey, 1);
    UniverseServices services;
    services.settings = &settings_;
    services.folders = &folders_;
    services.store = store_.get();
    // The lambda reads asteroidPath_ when a search is opened, not when the lambda is made. Because
    // it captures this, it must not be called after the fixture is gone.
    services.makeSearch = [this](UniverseViewController& uvc, bool asteroids) {
      auto* search = new UniverseSearchController(uvc, *store_);
      if (asteroids) search->enableAsteroidSearch(asteroidPath_);
      return search;
    };
    screen_ = new UniverseViewController(services);
    navigation_.push(screen_, false);
  }

  // The search as the screen's search button opens it: with asteroids in the Solar System's
  // planetary view while they are on.
  UniverseSearchController* openSearch(bool asteroids) {
    // The mode and the option are set before the button press, since the press is what opens the
    // search. The setting alone is not enough: restoreSavedOptions() makes the screen take it up.
    // The result is null if the top controller is not a search.
    screen_->camera().userMode = kModePlanetarySystem;
    settings_.setBool("optionUniverseAsteroids", asteroids);
    screen_->restoreSavedOptions();
    screen_->buttonPressed("search");
    return dynamic_cast<UniverseSearchController*>(navigation_.topViewController());
  }

  // Searches the current selection directly, without a controller, so these tests need no open
  // search.
  std::vector<std::string> rowsFor(const std::string& text) {
    return names(searchPlanetRows(store_->planetSelected(), text));
  }

  static std::vector<std::string> withMoon(std::vector<std::string> rows, const char* moon) {
    rows.push_back(moon);
    return rows;
  }

  // The planet itself comes first, then its moons in stored order, so the list is never empty and
  // begin() + 1 is a valid start for the moons alone.
  std::vector<std::string> moonsOf(const std::string& planetName) {
    std::vector<std::string> out{planetName};
    for (const Satellite* moon : planet(planetName).satellites()) out.push_back(moon->identifier());
    return out;
  }

  QString asteroidPath_;
  // Members declared here are destroyed before those of the base fixture, so the stack goes while
  // settings_, folders_ and store_ still exist.
  NavigationController navigation_{new ViewController};
  UniverseViewController* screen_ = nullptr;
};

TEST_F(UniverseSearchTest, TextsFindPlanetsByTheirStarsAndMoonsWithAllMoonsFollowing) {
  const std::vector<std::string> jupiter = moonsOf("Jupiter");
  std::vector<std::string> saturn = moonsOf("Saturn");
  // With no moons the lists would hold just the planet, and the cases below could not show that
  // moons follow it.
  ASSERT_GT(jupiter.size(), 1u);
  ASSERT_GT(saturn.size(), 1u);
  // The selection holds the eight planets and, after them, the moons on their own: each planet
  // comes with its moons, and each moon again as a row of its own.
  const char* planets[] = {"Mercury", "Venus",  "Earth",  "Mars",
                           "Jupiter", "Saturn", "Uranus", "Neptune"};
  std::vector<std::string> solar;
  std::vector<std::string> moons;
  for (const char* name : planets) {
    const auto withMoons = moonsOf(name);
    solar.insert(solar.end(), withMoons.begin(), withMoons.end());
    moons.insert(moons.end(), withMoons.begin() + 1, withMoons.end());
  }
  solar.insert(solar.end(), moons.begin(), moons.end());
  // "Jupiter" expects each moon once, below its planet: a moon's own row is not found by its
  // planet's name. A star's name does reach those rows, which is why "SUN" expects the moons a
  // second time at the end.
  const struct {
    const char* text;
    std::vector<std::string> rows;
  } cases[] = {
      {"Jupiter", jupiter},
      {"jUPITER", jupiter},
      // A moon's name lists its planet with every moon of it, then the moon's own row.
      {"enceladus", withMoon(saturn, "Enceladus")},
      {"SUN", solar},  // the first star's name
      {"51 Pegasi", {"51 Pegasi b"}},
      {"Vesta", {}},  // an asteroid is not among the planets
      {"no such name", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(rowsFor(c.text), c.rows) << c.text;
}

TEST_F(UniverseSearchTest, NonAsciiNamesMatchByUnicodeCaseFolding) {
  Planet& renamed = planet("Epsilon Eridani b");
  renamed.setIdentifier("Ægir Straße");
  // The search keys are refreshed after the rename and before the first search, so that the new
  // name is the one matched.
  renamed.system()->refreshSearchKeys();
  EXPECT_EQ(rowsFor("ægir"), (std::vector<std::string>{"Ægir Straße"}));
  // Case folding turns ß into "ss", so the text matches although it has one letter more than the
  // name. Æ folds to æ, not to the two letters "ae", hence no match for "AEGIR" below.
  EXPECT_EQ(rowsFor("ÆGIR STRASSE"), (std::vector<std::string>{"Ægir Straße"}));
  EXPECT_TRUE(rowsFor("AEGIR").empty());
}

TEST_F(UniverseSearchTest, EmptyTextListsTheSelectionWithGalacticPlacesAndMoons) {
  const std::vector<std::string> rows = rowsFor("");
  std::size_t expected = 0;
  // Works out the row count independently: a body whose system has no galactic position adds
  // nothing, a moon adds one, and a planet with three moons adds four. The cast is reached only
  // when isPlanet() holds.
  for (const CatalogueBody* body : store_->planetSelected()) {
    if (!body->system()->hasPositionInGalaxy()) continue;
    expected += 1 + (body->isPlanet() ? static_cast<const Planet*>(body)->satellites().size() : 0);
  }
  EXPECT_EQ(rows.size(), expected);
  EXPECT_GT(rows.size(), store_->planetSelected().size()) << "moons are listed too";
  const auto earth = std::find(rows.begin(), rows.end(), "Earth");
  ASSERT_NE(earth, rows.end());
  EXPECT_EQ(*(earth + 1), "Moon");

  // A system without a star is listed only while there is no text.
  System* lone = planet("51 Pegasi b").system();
  auto& stars = lone->mutableStars();
  std::vector<Star*> kept;
  // Swapping empties the system's star list but keeps the pointers in kept, so the second swap
  // restores the same stars in the same order.
  kept.swap(stars);
  EXPECT_NE(std::find(rowsFor("").begin(), rowsFor("").end(), "51 Pegasi b"), rowsFor("").end());
  EXPECT_TRUE(rowsFor("51 Pegasi").empty());
  kept.swap(stars);
}

TEST_F(UniverseSearchTest, AsteroidTableKeepsFifteenCharactersAndDropsACutOffRecord) {
  const std::vector<Asteroid> asteroids = readAsteroidTable(asteroidFixture());
  ASSERT_EQ(asteroids.size(), 3u);
  EXPECT_EQ(asteroids[0].identifier, "Ceres");
  EXPECT_FLOAT_EQ(asteroids[0].semimajoraxis, 2.77f);
  EXPECT_FLOAT_EQ(asteroids[1].period, 1325);
  // The sixteenth character, "p", is dropped even though the field holds it.
  EXPECT_EQ(asteroids[2].identifier, "Abcdefghijklmno");
  // Numbers count from zero in table order, so the third record is number 2.
  EXPECT_EQ(asteroids[2].number, 2);
  // A full record takes 4 + 4 + 16 = 24 bytes, so 23 bytes yield no asteroid.
  EXPECT_TRUE(readAsteroidTable(std::string(23, 'a')).empty());

  // The expected rows are indices into the table. "e" occurs in all three names, and "mno" tests a
  // match at the very end of the shortened one.
  const struct {
    const char* text;
    std::vector<int> rows;
  } cases[] = {{"", {0, 1, 2}}, {"VESTA", {1}}, {"e", {0, 1, 2}}, {"mno", {2}}, {"Jupiter", {}}};
  for (const auto& c : cases) EXPECT_EQ(searchAsteroidRows(asteroids, c.text), c.rows) << c.text;
}

// The rows are opaque cells: each paints every pixel of its own (a pixel it left would show
// whatever the screen held before), and below the last row the table is as dark as the rows.
TEST_F(UniverseSearchTest, RowsPaintEveryPixelAndTheRoomBelowIsDark) {
  // The application's row painter, which leaves the separator line to the table.
  UniverseSearchController search(*screen_, *store_, [](QPainter& p, const QRect& rect, auto*) {
    // Fills all but the bottom pixel line: of a row 40 pixels high, the upper 39. The line left
    // over must be covered by the table for the count below to reach zero.
    p.fillRect(rect.adjusted(0, 0, 0, -1), Qt::black);
  });
  search.resize(800, 600);
  search.show();
  search.searchTextChanged("saturn");
  QCoreApplication::processEvents();
  const std::vector<TableViewCell*> cells = search.tableView()->visibleCells();
  ASSERT_GE(cells.size(), 2u);
  // Magenta stands for old screen content, as the painter above uses only black.
  const QRgb stale = qRgb(255, 0, 255);
  for (TableViewCell* cell : cells) {
    QImage image(cell->size(), QImage::Format_RGB32);
    image.fill(stale);
    // DrawChildren without DrawWindowBackground stops Qt from filling the widget's background
    // first, which would hide pixels the cell failed to paint.
    cell->render(&image, {}, {}, QWidget::DrawChildren);
    int left = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) left += image.pixel(x, y) == stale ? 1 : 0;
    EXPECT_EQ(left, 0) << "pixels the row did not paint";
  }
  QWidget* viewport = search.tableView()->viewport();
  const int below = search.tableView()->contentHeight() + 20;
  // The sampled point must lie inside the grabbed image, so the rows have to end well above the
  // bottom of the viewport.
  ASSERT_LT(below, viewport->height());
  EXPECT_EQ(viewport->grab().toImage().pixel(viewport->width() / 2, below), qRgb(0, 0, 0));
}

TEST_F(UniverseSearchTest, SearchBarFiltersTheModeAndCancelShowsAllAgain) {
  UniverseSearchController* search = openSearch(true);
  EXPECT_TRUE(search->swapButton()->isVisibleTo(search));
  const std::size_t all = search->filteredPlanets().size();
  search->searchTextChanged("vesta");
  EXPECT_TRUE(search->filteredPlanets().empty()) << "planet mode first";
  search->swapAsteroidSearch();
  // The text typed in planet mode carries over the swap: "vesta" filters the asteroids without
  // being entered again.
  ASSERT_TRUE(search->asteroidSearch());
  ASSERT_EQ(search->filteredAsteroids().size(), 1u);
  EXPECT_EQ(search->filteredAsteroids()[0]->identifier, "Vesta");
  EXPECT_EQ(search->numberOfRowsInSection(0), 1);
  search->cancelSearch();
  // Cancelling clears the text but stays in asteroid mode, so the whole table of three is listed.
  EXPECT_EQ(search->numberOfRowsInSection(0), 3);
  EXPECT_TRUE(search->searchBar()->text().isEmpty());
  search->swapAsteroidSearch();
  EXPECT_EQ(search->filteredPlanets().size(), all);

  // Without the asteroid mode there is no button and no asteroid table.
  UniverseSearchController* plain = openSearch(false);
  EXPECT_FALSE(plain->swapButton()->isVisibleTo(plain));
  EXPECT_TRUE(plain->allAsteroids().empty());
  // A missing table gives no asteroids.
  plain->enableAsteroidSearch(asteroidPath_ + ".missing");
  EXPECT_TRUE(plain->allAsteroids().empty());
}

TEST_F(UniverseSearchTest, ChoosingAPlanetClosesTheSearchAndStartsTheFlight) {
  UniverseSearchController* search = openSearch(false);
  ASSERT_NE(search, nullptr);
  search->searchTextChanged("Titan");
  ASSERT_EQ(navigation_.count(), 3);
  const auto& rows = search->filteredPlanets();
  const auto titan = std::find_if(rows.begin(), rows.end(),
                                  [](CatalogueBody* b) { return b->identifier() == "Titan"; });
  ASSERT_NE(titan, rows.end());
  // The iterator points into the search's own rows, so the body is copied out before the choice
  // closes that search.
  CatalogueBody* target = *titan;
  search->chooseRow(static_cast<int>(titan - rows.begin()));
  // Events are run until the search has left the stack, because closing need not be finished when
  // chooseRow() returns.
  EXPECT_TRUE(eventsUntil([&] { return navigation_.count() == 2; }));
  EXPECT_EQ(screen_->camera().planetMovingTo, target);
  EXPECT_EQ(screen_->camera().animationDirection, kOutPlanetGlideIn);
}

TEST_F(UniverseSearchTest, ChoosingAnObjectThatLeftTheSelectionOnlyRefreshesTheRows) {
  UniverseSearchController* search = openSearch(false);
  search->searchTextChanged("Jupiter");
  ASSERT_FALSE(search->filteredPlanets().empty());
  // The selection changes behind the open search, whose rows still hold Jupiter. Choosing row 0
  // must therefore check the body against the store before any flight starts.
  store_->planetListsSelected() = {"Confirmed planets"};
  store_->updateSelected();
  search->chooseRow(0);
  EXPECT_EQ(navigation_.count(), 3) << "the search stays open";
  EXPECT_EQ(screen_->camera().planetMovingTo, nullptr);
  EXPECT_EQ(screen_->camera().animationDirection, kIdle);
  EXPECT_TRUE(search->filteredPlanets().empty()) << "rows of the new selection";
  search->chooseRow(0);  // no rows at all now
  search->chooseRow(-1);
  EXPECT_EQ(navigation_.count(), 3);
}

TEST_F(UniverseSearchTest, ChoosingAnAsteroidMarksItInThePlanetarySystem) {
  screen_->setupGL();
  ASSERT_TRUE(screen_->isSetUp());
  UniverseSearchController* search = openSearch(true);
  search->swapAsteroidSearch();
  search->searchTextChanged("abc");
  ASSERT_EQ(search->numberOfRowsInSection(0), 1);
  search->chooseRow(0);
  EXPECT_TRUE(eventsUntil([&] { return navigation_.count() == 2; }));
  // The chosen row was 0 in the filtered list, yet the layer gets 2, the asteroid's number in the
  // whole table.
  EXPECT_EQ(screen_->layers().udePlanetarySystem->selectedAsteroid(), 2);
  EXPECT_EQ(screen_->layers().udePlanetarySystem->selectedAsteroidName(), "Abcdefghijklmno");
}

TEST_F(UniverseSearchTest, AsteroidCellShowsNameAndFormattedOrbit) {
  AsteroidCell cell;
  // No table view hosts this cell, so the test calls didLoad() itself before filling in the
  // asteroid.
  cell.didLoad();
  cell.setAsteroid(readAsteroidTable(asteroidFixture())[1]);
  EXPECT_EQ(cell.nameLabel->text(), "Vesta");
  EXPECT_FALSE(cell.periodLabelLabel->text().isEmpty());
  // Only parts of the formatted values are compared, which leaves the exact notation and any unit
  // open.
  EXPECT_NE(cell.periodLabel->getText().find("1"), std::string::npos);
  EXPECT_NE(cell.semimajoraxisLabel->getText().find("2.36"), std::string::npos);
}

}  // namespace
}  // namespace halvorn::test
