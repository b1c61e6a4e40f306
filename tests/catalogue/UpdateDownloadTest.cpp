/*
 * Tests the download half of the catalogue update: what is requested, stored, recorded and
 * reported once a check has flagged new files. A test first answers a check with an index, then
 * starts the downloads and answers each request by hand, so it decides the order in which they
 * finish. Results are read from the delegate's events, the files on the device, the stored hashes
 * and the log. A file that is refused must leave the earlier copy and its hash as they were.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "catalogue/CatalogueLimits.h"
#include "catalogue/UpdateFakeHttp.h"

namespace halvorn::test::update {
namespace {

using Events = std::vector<std::string>;
using Catalogue = CatalogueFile;

// Differs from the downloaded catalogue, so a byte comparison shows whether the file was replaced.
const std::string kOldCatalogue = "<systems><system><name>Old</name></system></systems>";

// One system with one planet more than the reader takes in a system.
std::string overLimitCatalogue() {
  std::string xml = "<systems><system><name>Many</name>";
  // The <= adds one planet beyond the limit: with a limit of 10000 it writes 10001.
  for (std::size_t i = 0; i <= CatalogueLimits{}.objectsPerSystem; ++i) xml += "<planet/>";
  return xml + "</system></systems>";
}

class UpdateDownloadTest : public UpdaterTest {
 protected:
  void SetUp() override {
    UpdaterTest::SetUp();
    systemsXml_ = readBytes(updateDataDir() / "source" / "systems.xml");
    keplerXml_ = readBytes(updateDataDir() / "source" / "systemskepler.xml");
    // A fatal failure in SetUp keeps the test body from running, so no test compares a stored file
    // with an empty expectation.
    ASSERT_FALSE(systemsXml_.empty());
    ASSERT_FALSE(keplerXml_.empty());
  }
  // A device that holds an older catalogue downloaded earlier, and an index with both files new.
  void checkWithOldCatalogueOnDevice() {
    writeBytes(document("systems.xml"), kOldCatalogue);
    // The index offers s2 for systems, which differs from this hash, and systemskepler has no
    // stored hash at all, so both files count as new.
    settings_.setString("hash_systems", "old");
    updater().checkForUpdates();
    http_.succeed("databases.xml",
                  makeIndex({{"systems", "s2", "400"}, {"systemskepler", "k2", "300"}}));
    ASSERT_EQ(answers(), Events{"updateAvailable"});
  }
  // File, hash and flag belong together: had the new hash been recorded with the old file, the
  // next check would take the old catalogue for the current one.
  void expectOldCatalogueKept() {
    EXPECT_EQ(readBytes(document("systems.xml")), kOldCatalogue);
    EXPECT_EQ(settings_.stringForKey("hash_systems"), "old");
    EXPECT_TRUE(updater_->isFlagged(Catalogue::systems)) << "the next download tries again";
  }
  std::string systemsXml_;
  std::string keplerXml_;
};

TEST_F(UpdateDownloadTest, WithNothingFlaggedNothingIsDownloaded) {
  updater().startDownloadingUpdates();
  EXPECT_TRUE(http_.requests.empty());
  EXPECT_TRUE(answers().empty());
}

TEST_F(UpdateDownloadTest, BothFilesStoredThenReloadAndTheNextCheckFindsNothing) {
  checkWithOldCatalogueOnDevice();
  updater_->startDownloadingUpdates();
  ASSERT_EQ(http_.requests.size(), 2u) << "both downloads run at the same time";
  EXPECT_EQ(http_.requests[0].url, "http://127.0.0.1:9/tsy/data_iphone_11/systems.xml.gz");
  EXPECT_EQ(http_.requests[1].url, "http://127.0.0.1:9/tsy/data_iphone_11/systemskepler.xml.gz");
  EXPECT_EQ(http_.requests[0].timeout, std::chrono::seconds(180));

  // The smaller file finishes first here on purpose: its hash is recorded as soon as it is stored,
  // but the reload waits until no download is outstanding.
  http_.succeed("systemskepler.xml.gz", readBytes(updateDataDir() / "systemskepler.xml.gz"));
  EXPECT_TRUE(answers().empty()) << "no reload while the main file is missing";
  EXPECT_EQ(settings_.stringForKey("hash_systemskepler"), "k2");
  http_.succeed("systems.xml.gz", readBytes(updateDataDir() / "systems.xml.gz"));
  EXPECT_EQ(answers(), Events{"loadPlanets"});

  EXPECT_EQ(readBytes(document("systems.xml")), systemsXml_);
  EXPECT_EQ(readBytes(document("systemskepler.xml")), keplerXml_);
  EXPECT_EQ(settings_.stringForKey("hash_systems"), "s2");
  EXPECT_GE(settings_.synchronizations, 2);

  // The index repeats the hashes just stored, so nothing is left to offer.
  updater_->checkForUpdates();
  http_.succeed("databases.xml",
                makeIndex({{"systems", "s2", "400"}, {"systemskepler", "k2", "300"}}));
  EXPECT_EQ(answers(), Events{"noUpdateAvailable"});
}

// Each file is stored on its own, so a failure of one does not undo the other. It does hold back
// the reload, which comes with the later round that completes the set.
TEST_F(UpdateDownloadTest, OneFileFailsTheOtherIsStoredAndNothingReloads) {
  checkWithOldCatalogueOnDevice();
  updater_->startDownloadingUpdates();
  http_.succeed("systems.xml.gz", readBytes(updateDataDir() / "systems.xml.gz"));
  http_.answer("systemskepler.xml.gz", statusResponse(500));
  EXPECT_EQ(answers(), Events{"downloadFailed"});
  EXPECT_EQ(readBytes(document("systems.xml")), systemsXml_);
  EXPECT_EQ(settings_.stringForKey("hash_systems"), "s2");
  EXPECT_FALSE(settings_.contains("hash_systemskepler"));
  EXPECT_FALSE(std::filesystem::exists(document("systemskepler.xml")));

  // The next successful download of the missing file brings the reload.
  updater_->startDownloadingUpdates();
  ASSERT_EQ(http_.requests.size(), 1u) << "only the file still flagged";
  http_.succeed("systemskepler.xml.gz", readBytes(updateDataDir() / "systemskepler.xml.gz"));
  EXPECT_EQ(answers(), Events{"loadPlanets"});
}

// Runs the cases one after another on the same fixture, each from a freshly written old catalogue.
// The flag in a case tells whether the decompression message is expected. That message also covers
// data that inflates well but is no usable catalogue, such as the cut-off "<systems><system>",
// while bad statuses and broken connections do not produce it. The 301 case carries a good body,
// so the status alone must refuse it.
TEST_F(UpdateDownloadTest, EveryFailureKeepsTheStoredCatalogueAndReportsIt) {
  const std::string good = readBytes(updateDataDir() / "systems.xml.gz");
  struct Case {
    const char* name;
    HttpResponse response;
    bool decompressionError;
  };
  const Case cases[] = {
      {"404", statusResponse(404), false},
      {"500", statusResponse(500), false},
      {"200 with a redirect status", statusResponse(301, good), false},
      {"dropped connection", failedResponse("Remote host closed the connection"), false},
      {"time-out", failedResponse("Operation timed out"), false},
      {"truncated body", statusResponse(200, good.substr(0, good.size() / 2)), true},
      {"body that is not gzip", statusResponse(200, "<systems>plain</systems>"), true},
      {"gzip that is not XML", statusResponse(200, compress("PK\x03\x04 an archive")), true},
      {"gzip of a cut-off catalogue", statusResponse(200, compress("<systems><system>")), true},
      {"empty body", statusResponse(200, ""), true},
      {"gzip of a page without a system",
       statusResponse(200, compress("<html><body>Moved</body></html>")), true},
      // A few kilobytes that would read as more objects than any real system holds.
      {"gzip of a catalogue beyond the reader's limits",
       statusResponse(200, compress(overLimitCatalogue())), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The log grows over the cases, so the search below starts behind the entries already present.
    // Otherwise a message from an earlier case would hide its absence in this one.
    const std::size_t logged = logger_.messages().size();
    checkWithOldCatalogueOnDevice();
    updater_->startDownloadingUpdates();
    // The other file succeeds, so the reported failure can come from systems.xml.gz alone.
    http_.succeed("systemskepler.xml.gz", readBytes(updateDataDir() / "systemskepler.xml.gz"));
    http_.answer("systems.xml.gz", c.response);
    EXPECT_EQ(answers(), Events{"downloadFailed"});
    expectOldCatalogueKept();
    const auto messages = logger_.messages();
    const bool decompressionError =
        std::find(messages.begin() + static_cast<long>(logged), messages.end(),
                  "An error occured while decompressing a database.") != messages.end();
    EXPECT_EQ(decompressionError, c.decompressionError);
    // The case is picked by its name, which must therefore keep the word "limits".
    if (std::string_view(c.name).find("limits") != std::string_view::npos) {
      EXPECT_TRUE(
          logger_.contains("beyond the reader's limits: more than 10000 objects in a system"))
          << testing::PrintToString(logger_.messages());
    }
    // This case stored k2 for systemskepler. Left in place, it would match the next case's index,
    // and that file would not be requested again.
    for (const auto& key : settings_.allKeys()) settings_.remove(key);
    std::filesystem::remove(document("systemskepler.xml"));
  }
}

TEST_F(UpdateDownloadTest, AnInflatedSizeBeyondTheCapIsRefused) {
  writeBytes(document("systems.xml"), kOldCatalogue);
  settings_.setString("hash_systems", "old");
  CatalogueUpdateConfig config;
  config.dataServer = "http://127.0.0.1:9";
  // The body inflates to 9 + 5000 + 10 = 5019 bytes, well over this cap, though the run of spaces
  // compresses to far less.
  config.maxInflatedBytes = 1000;
  updater_ = std::make_unique<CatalogueUpdater>(*environment_, &delegate_, config);
  updater_->checkForUpdates();
  http_.succeed("databases.xml", makeIndex({{"systems", "s2", "400"}}));
  // Takes the pending updateAvailable event out, so the comparison after the download sees just
  // what the download caused.
  answers();
  updater_->startDownloadingUpdates();
  http_.succeed("systems.xml.gz", compress("<systems>" + std::string(5000, ' ') + "</systems>"));
  EXPECT_EQ(answers(), Events{"downloadFailed"});
  expectOldCatalogueKept();
}

// The validator receives the inflated text before the file is replaced. The text it returns here
// refuses the catalogue and turns up in the log as the reason. The request for systemskepler stays
// unanswered, so the failure is reported without waiting for the other download.
TEST_F(UpdateDownloadTest, TheValidatorDecidesBeforeAnythingIsReplaced) {
  checkWithOldCatalogueOnDevice();
  std::string seen;
  updater_->setValidator([&seen](std::string_view xml) {
    // Copied into a string, because a string_view does not own its text and the comparison happens
    // after the call has returned.
    seen = xml;
    return std::string("no planets in it");
  });
  updater_->startDownloadingUpdates();
  http_.succeed("systems.xml.gz", readBytes(updateDataDir() / "systems.xml.gz"));
  EXPECT_EQ(answers(), Events{"downloadFailed"});
  EXPECT_EQ(seen, systemsXml_);
  expectOldCatalogueKept();
  EXPECT_TRUE(logger_.contains("no planets in it"));
}

// A hash must describe the bytes that were stored. If the second check replaced s2 by s3 during
// the download, the s2 file would be recorded as s3 and the newer version would not be offered
// later.
TEST_F(UpdateDownloadTest, ACheckDuringADownloadLeavesThatDownloadsHash) {
  checkWithOldCatalogueOnDevice();
  updater_->startDownloadingUpdates();
  // The server moves on while the first download runs.
  updater_->checkForUpdates();
  http_.succeed("databases.xml",
                makeIndex({{"systems", "s3", "400"}, {"systemskepler", "k3", "300"}}));
  EXPECT_EQ(answers(), Events{"noUpdateAvailable"}) << "both files are already downloading";
  EXPECT_EQ(updater_->pendingHash(Catalogue::systems), "s2");
  updater_->startDownloadingUpdates();
  EXPECT_EQ(http_.requests.size(), 2u) << "no second download of a file under way";

  http_.succeed("systems.xml.gz", readBytes(updateDataDir() / "systems.xml.gz"));
  http_.succeed("systemskepler.xml.gz", readBytes(updateDataDir() / "systemskepler.xml.gz"));
  EXPECT_EQ(answers(), Events{"loadPlanets"});
  EXPECT_EQ(settings_.stringForKey("hash_systems"), "s2") << "the hash of the bytes stored";
  EXPECT_EQ(settings_.stringForKey("hash_systemskepler"), "k2");

  updater_->checkForUpdates();
  http_.succeed("databases.xml",
                makeIndex({{"systems", "s3", "400"}, {"systemskepler", "k3", "300"}}));
  EXPECT_EQ(answers(), Events{"updateAvailable"}) << "the newer version is offered next";
}

TEST_F(UpdateDownloadTest, ACheckDuringADownloadStillOffersTheOtherFile) {
  writeBytes(document("systems.xml"), kOldCatalogue);
  updater().checkForUpdates();
  // The first index lists systems alone, so that file is under way when the second index adds
  // systemskepler.
  http_.succeed("databases.xml", makeIndex({{"systems", "s2", "400000"}}));
  answers();
  updater_->startDownloadingUpdates();
  updater_->checkForUpdates();
  http_.succeed("databases.xml",
                makeIndex({{"systems", "s3", "400000"}, {"systemskepler", "k3", "300000"}}));
  EXPECT_EQ(answers(), Events{"updateAvailable"});
  // The 300000 in the index is offered as 300 kilobytes, and the 400000 of systems is left out of
  // the sum.
  EXPECT_EQ(delegate_.offeredKilobytes, 300) << "only the file not yet under way";
  updater_->startDownloadingUpdates();
  // One request for systems from the first round and one for systemskepler from the second; the s3
  // entry adds none.
  EXPECT_EQ(http_.requests.size(), 2u);
}

}  // namespace
}  // namespace halvorn::test::update
