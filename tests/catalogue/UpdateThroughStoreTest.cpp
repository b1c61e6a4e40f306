/*
 * Takes a PlanetManager through checking, downloading and loading a catalogue, with a recording
 * HTTP client in place of the network. The test plays the server: the store sends its requests,
 * the test answers them by file name, and answers() waits for files being stored and runs the
 * main-thread work before it gives the delegate's events. Reading the events also empties them, so
 * an expectation covers only the steps since the previous call.
 */
#include <gtest/gtest.h>

#include "catalogue/CatalogueBody.h"
#include "catalogue/PlanetManager.h"
#include "catalogue/UpdateFakeHttp.h"

namespace halvorn::test::update {
namespace {

using Events = std::vector<std::string>;

class UpdateThroughStoreTest : public UpdaterTest {
 protected:
  std::vector<std::string> identifiers(PlanetManager& store) {
    std::vector<std::string> result;
    for (const CatalogueBody* body : store.planetAll()) result.push_back(body->identifier());
    return result;
  }
};

TEST_F(UpdateThroughStoreTest, TheStoreChecksNothingWhenTheEnvironmentNamesNoServer) {
  PlanetManager store(*environment_, &delegate_);
  store.checkForUpdates();
  EXPECT_TRUE(http_.requests.empty());
  EXPECT_EQ(answers(), Events{"noStatDataAvailable"});
}

TEST_F(UpdateThroughStoreTest, ADownloadedCatalogueIsWhatTheNextLoadReads) {
  DataServerVariable server("http://127.0.0.1:9");
  PlanetManager store(*environment_, &delegate_);
  // This updater belongs to the store and updater_ stays null, so without watch() storing() would
  // be false at once and answers() could return before the downloaded files are written.
  watch(store.updater());
  store.checkForUpdates();
  ASSERT_EQ(http_.requests.size(), 1u);
  EXPECT_EQ(http_.requests[0].url, "http://127.0.0.1:9/tsy/data_iphone_11/databases.xml");
  http_.succeed("databases.xml", readBytes(updateDataDir() / "databases.xml"));
  ASSERT_EQ(answers(), Events{"updateAvailable"});

  store.startDownloadingUpdates();
  http_.succeed("systems.xml.gz", readBytes(updateDataDir() / "systems.xml.gz"));
  http_.succeed("systemskepler.xml.gz", readBytes(updateDataDir() / "systemskepler.xml.gz"));
  // Two downloads end in a single loadPlanets, given once both files are stored.
  ASSERT_EQ(answers(), Events{"loadPlanets"});

  store.loadData();
  EXPECT_EQ(answers(), Events{"loadPlanetsDone"});
  const auto read = identifiers(store);
  EXPECT_NE(std::find(read.begin(), read.end(), "Fixture Prime b"), read.end());
  EXPECT_NE(std::find(read.begin(), read.end(), "Fixture Second b"), read.end());
}

// The application makes its store before the delegate: both the load's end and the update
// answers go to the delegate named later, and to nobody once it is gone.
TEST_F(UpdateThroughStoreTest, AStoreAnswersTheDelegateItIsToldToAnswer) {
  PlanetManager store(*environment_, nullptr);
  store.checkForUpdates();
  store.loadData();
  EXPECT_EQ(answers(), Events{});

  store.answerTo(&delegate_);
  store.checkForUpdates();
  EXPECT_EQ(answers(), Events{"noStatDataAvailable"});
  store.loadData();
  EXPECT_EQ(answers(), Events{"loadPlanetsDone"});

  store.answerTo(nullptr);
  store.checkForUpdates();
  store.loadData();
  EXPECT_EQ(answers(), Events{});
}

}  // namespace
}  // namespace halvorn::test::update
