/*
 * Drives a catalogue store through whole loads from files on disk, then checks what it holds,
 * lists, sorts and filters; the last tests cover the number-aware text comparison and its byte
 * keys. A typical test prepares files in the documents and bundle folders, calls load(), sets the
 * lists, search text, sort key and filters, calls updateSelected() and compares identifiers. The
 * search text, key, order and filters live outside the store and are reset by a load, whereas the
 * chosen lists belong to the store and survive it. Settings therefore have to be made after the
 * load whose catalogue they are meant for.
 */
#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string_view>

#include "StoreFixture.h"
#include "catalogue/CatalogueLimits.h"
#include "catalogue/FavoritesFile.h"
#include "catalogue/ListFilter.h"
#include "catalogue/ListSelection.h"
#include "catalogue/Planet.h"
#include "catalogue/Satellite.h"
#include "catalogue/System.h"

namespace halvorn {
namespace {

using test::fileText;
using test::writeText;

class PlanetManagerTest : public test::StoreTest {};

TEST_F(PlanetManagerTest, FirstLoadOnAFreshInstallation) {
  // The folder holds two files under other names but no systems.xml, so this load has to copy the
  // bundled catalogue as well as delete the old pair.
  std::filesystem::create_directories(documents_);
  writeText(documents_ / "data.xml", "old");
  writeText(documents_ / "datakepler.xml", "old");
  load();
  EXPECT_EQ(fileText(documents_ / "systems.xml"), fileText(bundle_ / "systems.xml"));
  EXPECT_FALSE(std::filesystem::exists(documents_ / "data.xml"));
  EXPECT_FALSE(std::filesystem::exists(documents_ / "datakepler.xml"));
  EXPECT_EQ(store_->planetListsSelected(),
            (std::vector<std::string>{"Solar System", "Confirmed planets"}));
  EXPECT_TRUE(store_->isReady());
  EXPECT_EQ(delegate_.loads, 1);
  EXPECT_EQ(store_->systemAll().size(), 6u);
  EXPECT_EQ(store_->planetAll().size(), 13u);
  EXPECT_TRUE(logger_.contains("Loaded 13 planets, 6 systems"));
  EXPECT_TRUE(logger_.contains("Found 0 favorites."));
  ASSERT_NE(store_->earth(), nullptr);
  EXPECT_EQ(store_->earth()->identifier(), "Earth");
  // The Solar System is the first system of the bundled catalogue, and the store must point at
  // that very object, not at an equal one.
  EXPECT_EQ(store_->solarSystem(), store_->systemAll()[0]);
  // Newest first; entries without a date last, in catalogue order.
  const auto order = test::StoreTest::identifiers(store_->planetSelected());
  // Stops the test before order[0], order[1] and order.back() could read outside a short or empty
  // vector.
  ASSERT_GE(order.size(), 3u);
  EXPECT_EQ(order[0], "HD 209458 b");
  EXPECT_EQ(order[1], "Kepler-11 b");
  EXPECT_EQ(order.back(), "Gliese 581 d I");
  // Stray temporary files of the copy would be left beside the catalogue.
  for (const auto& entry : std::filesystem::directory_iterator(documents_)) {
    // Being applied to each entry, this also fails for anything else the load might have put into
    // the folder, not just for a leftover of the copy.
    EXPECT_EQ(entry.path().filename(), "systems.xml");
  }
}

TEST_F(PlanetManagerTest, LoadResetsTheListFilterButKeepsTheChosenLists) {
  load();
  // The accessor gives a reference, so the assignment changes the store's own lists. No
  // updateSelected() follows: the KOI-1.01 expected at the end can only come from the selection
  // made in the load.
  store_->planetListsSelected() = {"Kepler Objects of Interest"};
  // Each setting gets a value other than the one a load leaves, otherwise the checks below would
  // pass without any reset.
  filterText = "kepler";
  selectedOrder = kSortAscending;
  selectedSearchProperty = static_cast<int>(SortKey::Mass);
  setFilterSelected(ListFilter::DetectedByRV, true);
  load();
  EXPECT_EQ(filterText, "");
  EXPECT_EQ(selectedOrder, kSortDescending);
  EXPECT_EQ(selectedSearchProperty, static_cast<int>(SortKey::LastUpdated));
  EXPECT_FALSE(isFilterSelected(ListFilter::DetectedByRV));
  EXPECT_EQ(store_->planetListsSelected(),
            (std::vector<std::string>{"Kepler Objects of Interest"}));
  EXPECT_EQ(test::StoreTest::identifiers(store_->planetSelected()),
            (std::vector<std::string>{"KOI-1.01"}));
}

// A load makes its selection on its own thread: it must be the one the main thread makes for the
// same catalogue, lists and filter, whatever filter was in force before the load (the hand-over
// resets it) and whichever lists are chosen, favourites among them.
TEST_F(PlanetManagerTest, TheSelectionALoadMakesIsTheOneTheMainThreadMakes) {
  load();
  // The favourites are needed by the case that chooses the "Favorites" list, and they have to
  // outlast the loads in the loop. The casts hold because both bodies are planets.
  store_->toggleIsFavorite(static_cast<Planet&>(body("Earth")));
  store_->toggleIsFavorite(static_cast<Planet&>(body("Gliese 581 d")));
  struct Case {
    std::vector<std::string> lists;
    SortKey key;
    int order;
    std::vector<ListFilter> filters;
    const char* search;
  };
  const Case cases[] = {
      {{"Solar System", "Confirmed planets"}, SortKey::LastUpdated, kSortDescending, {}, ""},
      {{"Confirmed planets"}, SortKey::Name, kSortAscending, {}, ""},
      {{"Solar System", "Confirmed planets", "Kepler Objects of Interest"},
       SortKey::Mass,
       kSortDescending,
       {ListFilter::DetectedByRV},
       ""},
      {{"Favorites", "Solar System"}, SortKey::DiscoveryYear, kSortAscending, {}, "earth"},
      {{"Kepler Objects of Interest", "Confirmed planets"},
       SortKey::HostStarMagV,
       kSortAscending,
       {ListFilter::MStars},
       "gliese"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.lists) + " " + sortKeyName(c.key));
    store_->planetListsSelected() = c.lists;
    selectedSearchProperty = static_cast<int>(c.key);
    selectedOrder = c.order;
    // Filters are only switched on here. Those of the preceding case were cleared by its load, so
    // they do not pile up from case to case.
    for (ListFilter filter : c.filters) setFilterSelected(filter, true);
    filterText = c.search;
    // Puts a selection made under the case's own filter in force before the load. If the load
    // thread used that filter instead of the reset one, the two selections compared below would
    // differ.
    store_->updateSelected();
    load();
    // These are copies, since the second updateSelected() replaces the store's own vectors.
    // Comparing pointers is meaningful because no load comes in between: the same catalogue
    // objects stay in place.
    const std::vector<CatalogueBody*> planets = store_->planetSelected();
    const std::vector<CatalogueBody*> rows = store_->psoSelected();
    // Two empty selections would compare equal and prove nothing.
    EXPECT_FALSE(planets.empty());
    store_->updateSelected();
    EXPECT_EQ(planets, store_->planetSelected()) << testing::PrintToString(identifiers(planets));
    EXPECT_EQ(rows, store_->psoSelected()) << testing::PrintToString(identifiers(rows));
  }
}

// Holds every hand-over of a load until the main thread runs it, and tells when one has arrived:
// by then the load has made all it makes on its own thread.
class HandOverGate : public MainThread {
 public:
  // Only a reference is kept, so the queue has to outlive the gate and any load still running
  // through it.
  explicit HandOverGate(QueueMainThread& main) : main_(main) {}
  // Plain posts are passed on without being counted: only the tasks a load waits for mark a
  // hand-over.
  void post(std::function<void()> task) override { main_.post(std::move(task)); }
  void postAndWait(std::function<void()> task) override {
    {
      // The lock ends with this block, before the call that waits for the main thread. Held any
      // longer, it would deadlock: the main thread could not get through waitForArrivals() to run
      // the very task this thread is waiting for.
      std::lock_guard lock(mutex_);
      ++arrivals_;
    }
    arrived_.notify_all();
    main_.postAndWait(std::move(task));
  }
  // Returns true once at least count hand-overs have arrived since the gate was made, and false
  // after ten seconds. The predicate is tested before sleeping, so an arrival that came before the
  // call is not missed.
  bool waitForArrivals(int count) {
    std::unique_lock lock(mutex_);
    return arrived_.wait_for(lock, std::chrono::seconds(10), [&] { return arrivals_ >= count; });
  }

 private:
  QueueMainThread& main_;
  std::mutex mutex_;
  std::condition_variable arrived_;
  // Guarded by mutex_ and never set back, so callers have to ask for a running total.
  int arrivals_ = 0;
};

// The user chooses other lists and another order while a load runs, after the load made its
// selection: the rows after the hand-over are those of the new lists, under the order every load
// leaves.
TEST_F(PlanetManagerTest, ListsChosenWhileALoadRunsHoldForTheLoadedCatalogue) {
  HandOverGate gate(mainThread_);
  // Same environment as the fixture's, with the gate standing in front of the main thread's queue.
  // The delegate is shared too, so its count of loads goes on from one store to the other.
  Environment gated{settings_, folders_, strings_, logger_, gate, clock_, http_};
  PlanetManager store(gated, &delegate_);
  store.loadData();
  store.loadDataInBackground();
  // The total includes the hand-over of loadData() above, so 2 means the background load has
  // arrived. Its task now sits in the queue and cannot run until this thread runs it.
  ASSERT_TRUE(gate.waitForArrivals(2));
  store.planetListsSelected() = {"Kepler Objects of Interest", "Solar System"};
  selectedSearchProperty = static_cast<int>(SortKey::Name);
  selectedOrder = kSortAscending;
  store.updateSelected();
  // Runs the queued hand-over on this thread. The lists and the order were changed before this
  // point, which puts the change between the load's selection and its hand-over.
  ASSERT_TRUE(mainThread_.runUntil([&] { return delegate_.loads == 2; }));
  EXPECT_EQ(store.planetListsSelected(),
            (std::vector<std::string>{"Kepler Objects of Interest", "Solar System"}));
  // The order chosen during the load is dropped while the lists chosen in the same moment are
  // kept.
  EXPECT_EQ(selectedSearchProperty, static_cast<int>(SortKey::LastUpdated));
  const std::vector<CatalogueBody*> planets = store.planetSelected();
  const std::vector<CatalogueBody*> rows = store.psoSelected();
  // Io is missing although its planet is there: it is in no list, so it does not count as selected
  // by itself.
  EXPECT_EQ(identifierSet(planets),
            (std::set<std::string>{"KOI-1.01", "Mercury", "Earth", "Moon", "Jupiter"}));
  store.updateSelected();
  EXPECT_EQ(planets, store.planetSelected()) << testing::PrintToString(identifiers(planets));
  EXPECT_EQ(rows, store.psoSelected()) << testing::PrintToString(identifiers(rows));
}

TEST_F(PlanetManagerTest, SecondCatalogueFileUnlessIgnored) {
  std::filesystem::create_directories(documents_);
  writeText(documents_ / "systemskepler.xml",
            "<systems><system><name>KOI-2</name><planet><name>KOI-2.01</name>"
            "<list>Kepler Objects of Interest</list></planet></system></systems>");
  load();
  // Six systems of the bundled catalogue plus the one written above; the second file's systems
  // come after those of the first.
  ASSERT_EQ(store_->systemAll().size(), 7u);
  EXPECT_EQ(store_->systemAll().back()->identifier(), "KOI-2");
  // The file stays on disk, so falling back to six systems shows that the setting alone keeps it
  // from being read.
  settings_.setBool("keplerdataignore", true);
  load();
  EXPECT_EQ(store_->systemAll().size(), 6u);
}

// A pipe, a device or a folder where a catalogue file should be: the bundled catalogue takes the
// place of the first file, and the second is passed over with its reason; the load ends either
// way, without waiting on the pipe.
TEST_F(PlanetManagerTest, ACatalogueFileThatIsNoRegularFileIsPassedOver) {
  // Each kind is hazardous to read in its own way: opening a pipe without a writer blocks, and
  // /dev/zero never comes to an end. An ASSERT inside a lambda leaves only that lambda, not the
  // test.
  const struct {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
  } kinds[] = {
      {"pipe", [](const auto& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
      {"link to /dev/zero",
       [](const auto& path) { std::filesystem::create_symlink("/dev/zero", path); }},
      {"folder", [](const auto& path) { std::filesystem::create_directory(path); }},
  };
  const auto systems = documents_ / "systems.xml";
  const auto kepler = documents_ / "systemskepler.xml";
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.name);
    std::filesystem::create_directories(documents_);
    // remove_all also clears a folder left by an earlier kind, and takes away a symbolic link
    // itself without touching its target.
    std::filesystem::remove_all(systems);
    std::filesystem::remove_all(kepler);
    kind.make(kepler);
    // The log keeps growing over the kinds, and the message looked for has the same text each
    // time. Only entries past this count may satisfy the check, or the pipe's message would answer
    // for the folder too.
    const std::size_t earlier = logger_.messages().size();
    load();
    std::vector<std::string> logged = logger_.messages();
    logged.erase(logged.begin(), logged.begin() + static_cast<std::ptrdiff_t>(earlier));
    EXPECT_NE(std::find(logged.begin(), logged.end(),
                        "Cannot open catalogue file " + kepler.string() + ": not a regular file"),
              logged.end())
        << testing::PrintToString(logged);
    EXPECT_EQ(store_->planetAll().size(), 13u) << "the first file loaded all the same";

    std::filesystem::remove_all(kepler);
    std::filesystem::remove(systems);
    // Now the first file is the odd one, with no second file present, so whatever is loaded comes
    // from the bundled copy.
    kind.make(systems);
    load();
    if (std::string_view(kind.name) != "folder") {
      EXPECT_EQ(fileText(systems), fileText(bundle_ / "systems.xml"));
      EXPECT_EQ(store_->planetAll().size(), 13u);
    } else {
      // A folder cannot be replaced by a file: the catalogue stays empty and the log says why.
      EXPECT_TRUE(logger_.contains("Cannot copy the bundled catalogue to " + systems.string()));
      EXPECT_TRUE(logger_.contains("Cannot open catalogue file " + systems.string() +
                                   ": not a regular file"));
      EXPECT_TRUE(store_->planetAll().empty());
    }
  }
  std::filesystem::remove_all(systems);
}

TEST_F(PlanetManagerTest, BackgroundLoadsHandOverOnTheMainThreadOneAfterTheOther) {
  store_->loadDataInBackground();
  store_->loadDataInBackground();
  // Reaching 2 shows that a request made while another load may still be running is neither
  // dropped nor merged with it.
  ASSERT_TRUE(mainThread_.runUntil([&] { return delegate_.loads == 2; }));
  EXPECT_TRUE(delegate_.onMainThread);
  // Still 13 and not 26: each hand-over replaces the catalogue instead of adding to it.
  EXPECT_EQ(store_->planetAll().size(), 13u);
  EXPECT_TRUE(store_->isReady());
}

TEST_F(PlanetManagerTest, BrokenOrMissingCatalogueStillEndsTheLoad) {
  std::filesystem::create_directories(documents_);
  // The text breaks off inside the planet of system B. What was read up to there is kept: both
  // systems count, but the unfinished planet has no list and so is not selected.
  writeText(documents_ / "systems.xml",
            "<systems><system><name>A</name><planet><name>A b</name><list>Confirmed planets</list>"
            "</planet></system><system><name>B</name><planet>");
  load();
  EXPECT_EQ(delegate_.loads, 1);
  EXPECT_TRUE(logger_.contains("XML Parse error: "));
  EXPECT_EQ(store_->systemAll().size(), 2u);
  EXPECT_EQ(test::StoreTest::identifiers(store_->planetSelected()),
            (std::vector<std::string>{"A b"}));

  std::filesystem::remove(documents_ / "systems.xml");
  // With the bundled copy gone as well there is nothing to fall back on. The load must still
  // report its end, and must leave an empty catalogue in place of the one loaded before.
  std::filesystem::remove(bundle_ / "systems.xml");
  load();
  EXPECT_EQ(delegate_.loads, 2);
  EXPECT_TRUE(store_->systemAll().empty());
  EXPECT_TRUE(store_->planetSelected().empty());
}

TEST_F(PlanetManagerTest, ACatalogueBeyondTheLimitsLoadsWhatFitsAndSaysSo) {
  std::filesystem::create_directories(documents_);
  const std::size_t limit = CatalogueLimits{}.objectsPerSystem;
  std::string xml = "<systems><system><name>Many</name>";
  // The bound is inclusive, so this writes one planet too many: with a limit of 10000, P0 to P9999
  // fit and P10000 does not.
  for (std::size_t i = 0; i <= limit; ++i) {
    xml += "<planet><name>P" + std::to_string(i) + "</name><list>Confirmed planets</list></planet>";
  }
  xml +=
      "</system><system><name>After</name><planet><name>After b</name>"
      "<list>Confirmed planets</list></planet></system></systems>";
  writeText(documents_ / "systems.xml", xml);
  load();
  EXPECT_EQ(delegate_.loads, 1);
  ASSERT_EQ(store_->systemAll().size(), 2u);
  EXPECT_EQ(store_->systemAll()[0]->planets().size(), limit);
  // The limit holds per system: 10000 planets of the first plus "After b" make 10001.
  EXPECT_EQ(store_->planetAll().size(), limit + 1) << "the next system is read as usual";
  // The number is spelled out here while the loop takes it from CatalogueLimits, so a changed
  // default needs this text changed too.
  EXPECT_TRUE(logger_.contains("only what fits was read (more than 10000 objects in a system)"))
      << testing::PrintToString(logger_.messages());
}

// A kill during a store leaves the writer's temporary file behind; the next load removes those of
// an earlier run and nothing else.
TEST_F(PlanetManagerTest, TemporariesLeftByAnEarlierRunAreRemovedAtLoad) {
  std::filesystem::create_directories(documents_);
  const auto earlier = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  // Age is set through the modification time, one hour back. A file that is not old keeps the time
  // of its writing, which falls within this run.
  const auto make = [&](const std::string& name, bool old) {
    writeText(documents_ / name, "partial");
    if (old) std::filesystem::last_write_time(documents_ / name, earlier);
  };
  // These three are the ones to go: a name the store writes, a dot and exactly six letters or
  // digits, and older than this run.
  make("systems.xml.Ab12Cd", true);
  make("systemskepler.xml.000000", true);
  make("favorites.plist.Q1w2E3", true);
  make("systems.xml.Zz99Yy", false);  // this run's own, perhaps still being written
  // Each name from here on breaks one part of the pattern while being old enough: seven
  // characters, a hyphen among the six, a file name that is not the store's, and an X where the
  // dot belongs.
  make("systems.xml.Ab12Cde", true);
  make("systems.xml.ab-12c", true);
  make("notes.txt.AAAAAA", true);
  make("systems.xmlXAb12Cd", true);
  load();
  std::set<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(documents_)) {
    left.insert(entry.path().filename().string());
  }
  EXPECT_EQ(left, (std::set<std::string>{"systems.xml", "systems.xml.Zz99Yy", "systems.xml.Ab12Cde",
                                         "systems.xml.ab-12c", "notes.txt.AAAAAA",
                                         "systems.xmlXAb12Cd"}));
  EXPECT_TRUE(logger_.contains("Removed 3 temporary files left by an earlier run."));
}

TEST_F(PlanetManagerTest, SearchText) {
  load();
  selectAllLists();
  struct Case {
    const char* text;
    std::set<std::string> expected;
  };
  // A dot separates alternatives, and a body is found if one of them occurs in its names. "11
  // b.koi-1" thus looks for "11 b" or "koi-1". An empty part finds nothing: "kepler." equals
  // "kepler", and "." alone selects no body instead of all of them.
  const Case cases[] = {
      {"kepler.hd", {"Kepler-11 b", "Kepler-11 c", "HD 209458 b"}},
      {"kepler.", {"Kepler-11 b", "Kepler-11 c"}},
      {"KEPLER", {"Kepler-11 b", "Kepler-11 c"}},
      {"osiris", {"HD 209458 b"}},  // a second name of the planet and of its star
      {"moon", {"Earth", "Moon"}},  // a moon's name finds its planet
      {"sun", {"Mercury", "Earth", "Jupiter", "Moon"}},  // the star's name
      {"dimidium", {"51 Pegasi b"}},
      {".", {}},
      {"zzz", {}},
      {"11 b.koi-1", {"Kepler-11 b", "KOI-1.01"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    filterText = c.text;
    store_->updateSelected();
    EXPECT_EQ(identifierSet(store_->planetSelected()), c.expected);
    // The test of a single body agrees with the selection's one pass over the whole catalogue.
    for (const CatalogueBody* listed : store_->planetAll()) {
      // Io is in no list, so the selection never shows it, whatever its names match; comparing it
      // with the expected set would say nothing about the search.
      if (listed->lists().empty()) continue;
      EXPECT_EQ(store_->inList(*listed), c.expected.count(listed->identifier()) == 1)
          << listed->identifier();
    }
  }
}

TEST_F(PlanetManagerTest, SearchIgnoresCaseBeyondAscii) {
  std::filesystem::create_directories(documents_);
  // The sharp s folds to two letters, so "STRASSE" can match "Straße" only through full case
  // folding, not by lowering one character at a time. Three of the texts aim at the star's name,
  // "ωMEGA" at the planet's.
  writeText(documents_ / "systems.xml",
            "<systems><system><star><name>ÉTOILE Straße</name><planet><name>Ωmega b</name>"
            "<list>Confirmed planets</list></planet></star></system></systems>");
  load();
  for (const char* text : {"étoile", "STRASSE", "ωMEGA", "straße"}) {
    SCOPED_TRACE(text);
    filterText = text;
    store_->updateSelected();
    EXPECT_EQ(store_->planetSelected().size(), 1u);
  }
}

TEST_F(PlanetManagerTest, EachSortKeyKeepsOnlyBodiesWithTheQuantity) {
  load();
  selectAllLists();
  const std::set<std::string> everything = {
      "Mercury",      "Earth",          "Moon",        "Jupiter",     "Io",
      "Kepler-11 b",  "Kepler-11 c",    "HD 209458 b", "51 Pegasi b", "Gliese 581 c",
      "Gliese 581 d", "Gliese 581 d I", "KOI-1.01"};
  // Io is in no list, so it is never selected by itself.
  std::set<std::string> listed = everything;
  listed.erase("Io");
  struct Case {
    SortKey key;
    std::set<std::string> expected;
  };
  // Name, LastUpdated and DiscoveryYear drop nothing, so a body without a date stays in view. The
  // other keys drop bodies lacking the quantity, down to an empty list for Eccentricity.
  const Case cases[] = {
      {SortKey::Name, listed},
      {SortKey::SemiMajorAxis,
       {"Mercury", "Earth", "Moon", "Jupiter", "Kepler-11 b", "Kepler-11 c", "Gliese 581 c",
        "Gliese 581 d"}},
      {SortKey::Eccentricity, {}},
      {SortKey::OrbitalPeriod,
       {"Mercury", "Earth", "Jupiter", "Kepler-11 b", "Kepler-11 c", "Gliese 581 c", "Gliese 581 d",
        "Moon"}},
      {SortKey::Mass, {"Mercury", "Earth", "Moon", "Jupiter", "HD 209458 b", "51 Pegasi b"}},
      {SortKey::Radius, {"Mercury", "Earth", "Moon", "Jupiter", "HD 209458 b"}},
      {SortKey::SurfaceGravity, {"Mercury", "Earth", "Jupiter", "HD 209458 b"}},  // no moons
      {SortKey::Temperature, {"Earth", "HD 209458 b"}},
      {SortKey::Density, {"Mercury", "Earth", "Jupiter", "HD 209458 b"}},
      {SortKey::LastUpdated, listed},
      {SortKey::DiscoveryYear, listed},
      {SortKey::DistanceFromEarth,
       {"Mercury", "Earth", "Moon", "Jupiter", "Kepler-11 b", "Kepler-11 c", "HD 209458 b",
        "Gliese 581 c", "Gliese 581 d", "Gliese 581 d I"}},
      {SortKey::HostStarMass,
       {"Mercury", "Earth", "Moon", "Jupiter", "Kepler-11 b", "Kepler-11 c", "HD 209458 b",
        "Gliese 581 c", "Gliese 581 d", "Gliese 581 d I"}},
      {SortKey::HostStarMagV,
       {"Kepler-11 b", "Kepler-11 c", "HD 209458 b", "51 Pegasi b", "Gliese 581 c", "Gliese 581 d",
        "Gliese 581 d I"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(sortKeyName(c.key));
    selectedSearchProperty = static_cast<int>(c.key);
    store_->updateSelected();
    EXPECT_EQ(identifierSet(store_->planetSelected()), c.expected);
  }
}

TEST_F(PlanetManagerTest, Filters) {
  load();
  selectAllLists();
  struct Case {
    std::vector<ListFilter> filters;
    std::set<std::string> expected;
  };
  // Filters narrow each other: radial velocity and transit both find planets, but together none.
  // Two star types at once leave nothing either, while GStars with DetectedByRV keeps 51 Pegasi b
  // and leaves out the planets of the M star Gliese 581.
  const Case cases[] = {
      {{ListFilter::DetectedByRV}, {"51 Pegasi b", "Gliese 581 c", "Gliese 581 d"}},
      {{ListFilter::Transiting}, {"Kepler-11 b", "Kepler-11 c", "HD 209458 b", "KOI-1.01"}},
      {{ListFilter::PulsarTiming}, {}},
      {{ListFilter::DetectedByRV, ListFilter::Transiting}, {}},
      {{ListFilter::MultiPlanetary},
       {"Mercury", "Earth", "Moon", "Jupiter", "Kepler-11 b", "Kepler-11 c", "Gliese 581 c",
        "Gliese 581 d", "Gliese 581 d I"}},
      // Earth lies in the Sun's computed zone; the Gliese 581 moon's planet lies in its star's.
      {{ListFilter::HabitableZone}, {"Earth", "Moon", "Gliese 581 d", "Gliese 581 d I"}},
      {{ListFilter::FStars}, {"HD 209458 b"}},
      {{ListFilter::MStars}, {"Gliese 581 c", "Gliese 581 d", "Gliese 581 d I"}},
      {{ListFilter::GStars, ListFilter::DetectedByRV}, {"51 Pegasi b"}},
      {{ListFilter::GStars, ListFilter::KStars}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.expected));
    // No load runs between the cases, so nothing else would switch off the filters of the
    // preceding one.
    selectedFilter.fill(false);
    for (ListFilter filter : c.filters) setFilterSelected(filter, true);
    store_->updateSelected();
    EXPECT_EQ(identifierSet(store_->planetSelected()), c.expected);
  }
}

TEST_F(PlanetManagerTest, ListsCombineAndMoonsFollowTheirPlanet) {
  load();
  store_->toggleIsFavorite(static_cast<Planet&>(body("Earth")));
  store_->planetListsSelected() = {"Solar System", "Favorites"};
  selectedSearchProperty = static_cast<int>(SortKey::Name);
  selectedOrder = kSortAscending;
  store_->updateSelected();
  // Earth is in both chosen lists but appears once. The Moon stands before Jupiter, although M
  // comes after J, because it is ordered under its planet's name.
  EXPECT_EQ(identifiers(store_->planetSelected()),
            (std::vector<std::string>{"Earth", "Moon", "Jupiter", "Mercury"}));
  // The Moon twice: once after its planet, once by itself; both compare as Earth and keep their
  // places.
  EXPECT_EQ(identifiers(store_->psoSelected()),
            (std::vector<std::string>{"Earth", "Moon", "Moon", "Jupiter", "Io", "Mercury"}));
  store_->planetListsSelected() = {"No such list"};
  store_->updateSelected();
  EXPECT_TRUE(store_->psoSelected().empty());
}

TEST_F(PlanetManagerTest, ComparisonIsAStrictWeakOrderingForEveryKey) {
  load();
  // Bodies with and without each quantity, dates missing and "N/A", moons and their planets.
  std::vector<const CatalogueBody*> bodies(store_->planetAll().begin(), store_->planetAll().end());
  // Reduces a result to -1, 0 or 1, so that the checks rely on the direction of compare() and not
  // on its size.
  const auto sign = [](int value) { return (value > 0) - (value < 0); };
  for (int order : {kSortAscending, kSortDescending}) {
    // Walks the keys as plain numbers, which needs the SortKey values to run from 0 to
    // kSortKeyCount - 1 without a gap.
    for (int key = 0; key < kSortKeyCount; ++key) {
      SCOPED_TRACE(std::string(sortKeyName(static_cast<SortKey>(key))) + (order ? " down" : " up"));
      selectedSearchProperty = key;
      selectedOrder = order;
      // Faults are summed and checked once per key and order: 13 bodies make 2197 triples, and a
      // check inside the loops could bury the log.
      int faults = 0;
      for (const CatalogueBody* a : bodies) {
        // The rules a standard sort depends on: a body equals itself, swapping the two turns the
        // sign round, and both "before" and "equal" carry over from a, b and b, c to a, c. A
        // comparison that breaks them makes the sort's behaviour undefined.
        faults += store_->compare(*a, *a) != 0;
        for (const CatalogueBody* b : bodies) {
          faults += sign(store_->compare(*a, *b)) != -sign(store_->compare(*b, *a));
          for (const CatalogueBody* c : bodies) {
            const int ab = store_->compare(*a, *b), bc = store_->compare(*b, *c);
            const int ac = store_->compare(*a, *c);
            if (ab < 0 && bc < 0) faults += ac >= 0;
            if (ab == 0 && bc == 0) faults += ac != 0;
          }
        }
      }
      EXPECT_EQ(faults, 0);
    }
  }
}

TEST_F(PlanetManagerTest, OrderOfSomeKeys) {
  load();
  selectAllLists();
  struct Case {
    SortKey key;
    int order;
    std::vector<std::string> firstOnes;
  };
  // Names compare without regard to case: going down, KOI-1.01 precedes Kepler-11 c because o
  // follows e, whereas by byte value the capital O would come before the small e.
  const Case cases[] = {
      // A moon sorts as its planet: the Moon as Earth, Gliese 581 d I as Gliese 581 d.
      {SortKey::LastUpdated, kSortAscending, {"Gliese 581 c", "Gliese 581 d", "Gliese 581 d I"}},
      {SortKey::Name, kSortAscending, {"51 Pegasi b", "Earth", "Moon"}},
      {SortKey::Name, kSortDescending, {"Mercury", "KOI-1.01", "Kepler-11 c"}},
      {SortKey::Mass, kSortDescending, {"Jupiter", "HD 209458 b", "51 Pegasi b"}},
      {SortKey::DiscoveryYear, kSortDescending, {"Kepler-11 b", "Kepler-11 c", "Gliese 581 c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(sortKeyName(c.key));
    selectedSearchProperty = static_cast<int>(c.key);
    selectedOrder = c.order;
    store_->updateSelected();
    auto order = identifiers(store_->planetSelected());
    // Keeps just the leading entries the case names. A selection that is too short is padded with
    // empty strings, so it fails the comparison instead of being read past its end.
    order.resize(c.firstOnes.size());
    EXPECT_EQ(order, c.firstOnes);
  }
}

TEST(NumericTextOrder, DigitRunsCompareByValue) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  // A run of digits counts as one number: in "10/2/9" against "10/10/1" the 2 is below the 10,
  // though the character 2 is above 1. Leading zeros do not count, so 04 equals 4, and a text that
  // is the beginning of another comes first.
  const Case cases[] = {{"10/2/9", "10/10/1", -1}, {"13/04/26", "13/4/26", 0},
                        {"a2", "a10", -1},         {"b", "a9", 1},
                        {"12/01", "12/01/05", -1}, {"", "", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    EXPECT_EQ(compareNumerically(c.a, c.b), c.expected);
    EXPECT_EQ(compareNumerically(c.b, c.a), -c.expected);
  }
}

// The sort compares byte keys in place of the texts: every pair must come out in the same order.
TEST(NumericTextOrder, ByteKeysOrderAsTheTexts) {
  // The slash and the colon are the direct neighbours of the digits in ASCII, and the accented
  // letter has bytes above 127. Twenty nines exceed a 64-bit integer, and the runs of 254 to 300
  // digits lie around 255, the largest length one byte can hold.
  const std::string texts[] = {"",
                               "0",
                               "00",
                               "7",
                               "007",
                               "10",
                               "9",
                               "a",
                               "a/",
                               "a0",
                               "a9",
                               "a:",
                               "a10",
                               "13/04/26",
                               "13/4/26",
                               "13/4/3",
                               "12/01/05",
                               "12/01",
                               "N/A",
                               "\xC3\xA9 1",
                               "1a",
                               "01b",
                               "1 2",
                               "12",
                               "99999999999999999999",
                               std::string(254, '7'),
                               std::string(255, '1'),
                               std::string(300, '1'),
                               std::string(256, '9') + "/1"};
  const auto sign = [](int value) { return value > 0 ? 1 : (value < 0 ? -1 : 0); };
  for (const std::string& a : texts) {
    for (const std::string& b : texts) {
      SCOPED_TRACE("\"" + a + "\" vs \"" + b + "\"");
      // The keys start out empty because the function appends to what is already there.
      std::string keyA, keyB;
      appendNumericOrderKey(keyA, a);
      appendNumericOrderKey(keyB, b);
      // Equality has to carry over as well: "7" and "007" must give identical keys. Only the sign
      // of std::string::compare is defined, so it is reduced before being set against the -1, 0 or
      // 1 of the text comparison.
      EXPECT_EQ(sign(keyA.compare(keyB)), compareNumerically(a, b));
    }
  }
}

}  // namespace
}  // namespace halvorn
