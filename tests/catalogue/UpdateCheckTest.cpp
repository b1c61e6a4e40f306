/*
 * Drives the update check by hand: a test starts a check, plays the index as the answer of the
 * fake HTTP client, and reads the delegate's events through answers(). That call also empties the
 * event list, so each expectation covers what happened since the call before. The tests look at
 * the files flagged, their pending hashes and the size offered, and stop before a download begins.
 */
#include <gtest/gtest.h>

#include "catalogue/UpdateFakeHttp.h"

namespace halvorn::test::update {
namespace {

using Events = std::vector<std::string>;
using Catalogue = CatalogueFile;

TEST_F(UpdaterTest, WithoutADataServerTheCheckAnswersNoStatDataAtOnce) {
  updater("").checkForUpdates();
  EXPECT_TRUE(http_.requests.empty());
  EXPECT_EQ(answers(), Events{"noStatDataAvailable"});
}

// Here the address is not empty but has another scheme. It ends like a missing one, with no
// request sent.
TEST_F(UpdaterTest, AServerAddressThatIsNotHttpCountsAsNone) {
  updater("file:///etc").checkForUpdates();
  EXPECT_TRUE(http_.requests.empty());
  EXPECT_EQ(answers(), Events{"noStatDataAvailable"});
}

// The address ends in a slash, yet the URL asked for has a single slash before "tsy". The
// fixture's default address has none and leads to the same path, so both spellings must work.
TEST_F(UpdaterTest, AsksTheIndexOfTheDataServerWithItsTimeOut) {
  updater("http://127.0.0.1:9/").checkForUpdates();
  ASSERT_EQ(http_.requests.size(), 1u);
  EXPECT_EQ(http_.requests[0].url, "http://127.0.0.1:9/tsy/data_iphone_11/databases.xml");
  EXPECT_EQ(http_.requests[0].timeout, std::chrono::seconds(30));
  EXPECT_TRUE(answers().empty()) << "no answer before the index arrives";
}

TEST_F(UpdaterTest, TheIndexDecidesWhichFilesAreFlagged) {
  // One row: the hashes already stored, the index received and what must follow. A kilobytes value
  // of -1 means that no size was offered.
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> storedHashes;
    bool ignoreKepler;
    std::vector<IndexRecord> index;
    Events expected;
    long kilobytes;
    bool systems;
    bool kepler;
  };
  // Sizes come in bytes and are offered in units of 1000: 1500000 + 700000 gives 2200. In the row
  // about fractions, 1500 + 1700 = 3200 gives 3, where cutting each file first would give 1 + 1 =
  // 2.
  const Case cases[] = {
      {"first start flags both files and offers the sum in kB",
       {},
       false,
       {{"systems", "s1", "1500000"}, {"systemskepler", "k1", "700000"}},
       {"updateAvailable"},
       2200,
       true,
       true},
      {"keplerdataignore never flags the second file",
       {},
       true,
       {{"systems", "s1", "1500000"}, {"systemskepler", "k1", "700000"}},
       {"updateAvailable"},
       1500,
       true,
       false},
      {"an unchanged hash and no second record give no update",
       {{"hash_systems", "s1"}},
       false,
       {{"systems", "s1", "1500000"}},
       {"noUpdateAvailable"},
       -1,
       false,
       false},
      {"only the changed file is flagged",
       {{"hash_systems", "s1"}, {"hash_systemskepler", "k0"}},
       false,
       {{"systems", "s1", "1500000"}, {"systemskepler", "k1", "700000"}},
       {"updateAvailable"},
       700,
       false,
       true},
      {"fractions of kB add up before the offer is cut to whole kB",
       {},
       false,
       {{"systems", "s1", "1500"}, {"systemskepler", "k1", "1700"}},
       {"updateAvailable"},
       3,
       true,
       true},
      {"other names are read and ignored; no systems record never flags it",
       {},
       true,
       {{"news", "n1", "900000"}, {"systemskepler", "k1", "700000"}},
       {"noUpdateAvailable"},
       -1,
       false,
       false},
      {"a size that is not a number counts as nothing",
       {},
       false,
       {{"systems", "s1", "big"}},
       {"updateAvailable"},
       0,
       true,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The settings outlive a row, so a hash left by the row before would hide a change.
    for (const auto& key : settings_.allKeys()) settings_.remove(key);
    for (const auto& [key, value] : c.storedHashes) settings_.setString(key, value);
    settings_.setBool("keplerdataignore", c.ignoreKepler);
    delegate_.offeredKilobytes = -1;
    // A new updater for each row, so no flag carries over from the last one.
    updater().checkForUpdates();
    http_.succeed("databases.xml", makeIndex(c.index));
    EXPECT_EQ(answers(), c.expected);
    EXPECT_EQ(delegate_.offeredKilobytes, c.kilobytes);
    EXPECT_EQ(updater_->isFlagged(Catalogue::systems), c.systems);
    EXPECT_EQ(updater_->isFlagged(Catalogue::systemskepler), c.kepler);
    EXPECT_FALSE(updater_->isChecking());
  }
}

// The pending hash lives in the updater. Written to the settings this early, it would make the
// next check take a file that never arrived for an up-to-date one.
TEST_F(UpdaterTest, AFlaggedFileCarriesTheHashOfItsRecord) {
  updater().checkForUpdates();
  http_.succeed("databases.xml",
                makeIndex({{"systems", "s7", "10"}, {"systemskepler", "k7", "10"}}));
  EXPECT_EQ(updater_->pendingHash(Catalogue::systems), "s7");
  EXPECT_EQ(updater_->pendingHash(Catalogue::systemskepler), "k7");
  EXPECT_FALSE(settings_.contains("hash_systems")) << "stored only once the file is";
}

// The 302 carries a readable index, so its status alone must refuse it. The two answers with
// status 200 must be refused for their bodies.
TEST_F(UpdaterTest, AnIndexThatCannotBeHadAnswersNoStatData) {
  const HttpResponse failures[] = {
      statusResponse(404),
      statusResponse(500),
      statusResponse(302, makeIndex({{"systems", "s1", "10"}})),
      failedResponse("Connection closed"),
      failedResponse("Operation timed out"),
      statusResponse(200, "<html><body>Welcome to our captive portal</body>"),
      statusResponse(200, ""),
  };
  for (const auto& failure : failures) {
    SCOPED_TRACE(std::to_string(failure.status) + " " + failure.error + " " + failure.body);
    updater().checkForUpdates();
    http_.answer("databases.xml", failure);
    EXPECT_EQ(answers(), Events{"noStatDataAvailable"});
    EXPECT_FALSE(updater_->isFlagged(Catalogue::systems));
    EXPECT_FALSE(updater_->isChecking());
  }
  // The log gathers the messages of the whole loop, so this asks for at least one such line, not
  // one for each failure.
  EXPECT_TRUE(logger_.contains("The update index could not be read"));
}

// Both checks run on one updater and both requests stay open. The fake answers the oldest first,
// so "old" reaches the check that was overtaken and must change nothing.
TEST_F(UpdaterTest, TheAnswerOfAnEarlierCheckIsDropped) {
  updater().checkForUpdates();
  updater_->checkForUpdates();
  ASSERT_EQ(http_.requests.size(), 2u);
  http_.succeed("databases.xml", makeIndex({{"systems", "old", "10"}}));
  EXPECT_TRUE(answers().empty());
  http_.succeed("databases.xml", makeIndex({{"systems", "new", "2000"}}));
  EXPECT_EQ(answers(), Events{"updateAvailable"});
  EXPECT_EQ(updater_->pendingHash(Catalogue::systems), "new");
}

// The fake still holds the callback after the updater is destroyed. Calling it must neither touch
// the dead object nor reach the delegate, which lives on in the fixture.
TEST_F(UpdaterTest, AnAnswerAfterTheUpdaterIsGoneIsDropped) {
  updater().checkForUpdates();
  updater_.reset();
  http_.succeed("databases.xml", makeIndex({{"systems", "s1", "10"}}));
  EXPECT_TRUE(answers().empty());
}

}  // namespace
}  // namespace halvorn::test::update
