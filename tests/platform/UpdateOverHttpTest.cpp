/*
 * Drives a CatalogueUpdater through checks and downloads over loopback HTTP and judges it by the
 * answers its delegate records, the files in the documents folder and the hashes in the settings.
 * SetUp() serves a good index and two good archives, and the failure tests replace one of these
 * routes to bring in a fault. A step is a call on the updater followed by waitForAnswers(), which
 * turns the event loop and empties the record for the next step.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "UpdateHttpServer.h"
#include "UpdateQtMainThread.h"
#include "catalogue/CatalogueUpdater.h"
#include "catalogue/SystemClock.h"
#include "catalogue/UpdateTestSupport.h"
#include "platform/QtHttpClient.h"
#include "support/EventsUntil.h"
#include "support/MemoryEnvironment.h"
#include "support/TestHome.h"

namespace halvorn::test::update {
namespace {

using Behaviour = LocalHttpServer::Behaviour;
using Events = std::vector<std::string>;
using namespace std::chrono_literals;

const QString kPath = "/tsy/data_iphone_11/";
const std::string kOldCatalogue = "<systems><system><name>Old</name></system></systems>";

QByteArray fixture(const std::string& name) {
  return QByteArray::fromStdString(readBytes(updateDataDir() / name));
}

// The updater against the local server through the real HTTP client, with the fixture files the
// fixture maker wrote.
class UpdateOverHttpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    documents_ = freshTestFolder("http-docs");
    folders_ = std::make_unique<DirectoryFolders>(documents_.string(), HALVORN_BUNDLE_DIR);
    environment_ = std::make_unique<Environment>(
        Environment{settings_, *folders_, strings_, logger_, mainThread_, clock_, http_});
    server_.serveFile(kPath + "databases.xml", fixture("databases.xml"));
    server_.serveFile(kPath + "systems.xml.gz", fixture("systems.xml.gz"));
    server_.serveFile(kPath + "systemskepler.xml.gz", fixture("systemskepler.xml.gz"));
    CatalogueUpdateConfig config;
    config.dataServer = server_.baseAddress().toStdString();
    // The index gets two seconds, while downloads get 300 ms so that the stalled and trickling
    // cases end quickly.
    config.indexTimeout = 2s;
    config.downloadTimeout = 300ms;
    updater_ = std::make_unique<CatalogueUpdater>(*environment_, &delegate_, config);
  }
  // Waits for the next answer of the updater and gives every answer so far.
  Events waitForAnswers(std::size_t count) {
    eventsUntil([&] { return delegate_.events.size() >= count; });
    // One more turn of the loop lets an answer that is already queued arrive too, so an unexpected
    // extra one breaks the exact comparison in the tests. The result of the wait above is not
    // looked at: a missing answer shows as a shorter list.
    QCoreApplication::processEvents();
    return std::exchange(delegate_.events, {});
  }
  std::string document(const std::string& name) const { return readBytes(documents_ / name); }

  // Members are destroyed in reverse order, so the updater goes before the delegate, the
  // environment and the HTTP client it works with. Keep it last.
  std::filesystem::path documents_;
  MemorySettings settings_;
  std::unique_ptr<DirectoryFolders> folders_;
  MemoryStringTable strings_;
  MemoryLogger logger_;
  QtTestMainThread mainThread_;
  SystemClock clock_;
  LocalHttpServer server_;
  QtHttpClient http_;
  std::unique_ptr<Environment> environment_;
  UpdateAnswerRecorder delegate_;
  std::unique_ptr<CatalogueUpdater> updater_;
};

TEST_F(UpdateOverHttpTest, FirstStartDownloadsBothFilesAndThenFindsNoUpdate) {
  updater_->checkForUpdates();
  ASSERT_EQ(waitForAnswers(1), Events{"updateAvailable"});
  EXPECT_EQ(delegate_.offeredKilobytes, 0) << "the fixtures are well under 1 kB together";
  updater_->startDownloadingUpdates();
  ASSERT_EQ(waitForAnswers(1), Events{"loadPlanets"});
  EXPECT_EQ(document("systems.xml"), readBytes(updateDataDir() / "source" / "systems.xml"));
  EXPECT_EQ(document("systemskepler.xml"),
            readBytes(updateDataDir() / "source" / "systemskepler.xml"));
  // These values belong to the fixture set; the second one is also expected in the failed download
  // test below.
  EXPECT_EQ(settings_.stringForKey("hash_systems"), "ff610f9325557313");
  EXPECT_EQ(settings_.stringForKey("hash_systemskepler"), "a87f9f7ff80f0adb");

  // The index is the same as before, but both files and their hashes are now stored, so the same
  // question gets the other answer.
  updater_->checkForUpdates();
  EXPECT_EQ(waitForAnswers(1), Events{"noUpdateAvailable"});
}

TEST_F(UpdateOverHttpTest, AnIndexThatCannotBeHadAnswersNoStatData) {
  const LocalHttpServer::Route failures[] = {
      {Behaviour::answer, 404, "missing"},
      {Behaviour::answer, 500, "broken"},
      {Behaviour::answer, 200, "<html>portal"},
      {Behaviour::dropped, 200, {}},
      {Behaviour::truncated, 200, fixture("databases.xml")},
  };
  // One updater goes through all the failures, so this also shows that a failed check does not
  // block the next one.
  for (const auto& failure : failures) {
    server_.serve(kPath + "databases.xml", failure);
    updater_->checkForUpdates();
    EXPECT_EQ(waitForAnswers(1), Events{"noStatDataAvailable"});
  }
}

TEST_F(UpdateOverHttpTest, AnIndexThatTricklesEndsAtItsDeadlineAndSaysSo) {
  CatalogueUpdateConfig config;
  config.dataServer = server_.baseAddress().toStdString();
  config.indexTimeout = 300ms;
  // Replaces the updater from SetUp(), whose index deadline of two seconds would not give the 300
  // ms expected in the log.
  updater_ = std::make_unique<CatalogueUpdater>(*environment_, &delegate_, config);
  // At one byte every 50 ms about six bytes arrive within 300 ms. The line is never quiet for
  // long, so a limit on silence alone would not end this request; the deadline has to cover the
  // whole transfer.
  server_.serve(kPath + "databases.xml", {Behaviour::trickle, 200, fixture("databases.xml")});
  updater_->checkForUpdates();
  EXPECT_EQ(waitForAnswers(1), Events{"noStatDataAvailable"});
  EXPECT_TRUE(logger_.contains(
      "The update index could not be read: " + server_.baseAddress().toStdString() +
      kPath.toStdString() + "databases.xml timed out after 300 ms"))
      << testing::PrintToString(logger_.messages());
}

TEST_F(UpdateOverHttpTest, EveryFailedDownloadLeavesTheStoredCatalogueAndItsHash) {
  // This one unpacks without an error, so the failure has to be noticed in the content and not in
  // the compression.
  const QByteArray gzipOfText = QByteArray::fromStdString(compress("a plain text, not XML"));
  struct Case {
    const char* name;
    LocalHttpServer::Route route;
  };
  const Case cases[] = {
      {"404", {Behaviour::answer, 404, "missing"}},
      {"500", {Behaviour::answer, 500, "broken"}},
      {"truncated body", {Behaviour::truncated, 200, fixture("systems.xml.gz")}},
      {"body that is not gzip", {Behaviour::answer, 200, "<html>moved</html>"}},
      {"gzip that is not XML", {Behaviour::answer, 200, gzipOfText}},
      {"empty body", {Behaviour::answer, 200, {}}},
      {"slower than the time-out", {Behaviour::stalled, 200, fixture("systems.xml.gz")}},
      {"trickling past the time-out", {Behaviour::trickle, 200, fixture("systems.xml.gz")}},
      {"redirect loop", {Behaviour::redirectLoop, 302, {}}},
      {"dropped connection", {Behaviour::dropped, 200, {}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round starts from the same state: an old first file with an old hash, and no hash for
    // the second file, so that both are due for download again whatever the round before stored.
    writeBytes(documents_ / "systems.xml", kOldCatalogue);
    settings_.setString("hash_systems", "old");
    settings_.remove("hash_systemskepler");
    // The index stays good, so the check still offers an update and the fault shows up in the
    // download.
    server_.serve(kPath + "systems.xml.gz", c.route);
    updater_->checkForUpdates();
    ASSERT_EQ(waitForAnswers(1), Events{"updateAvailable"});
    updater_->startDownloadingUpdates();
    // The second file succeeds; the reload still waits for the first.
    eventsUntil([&] {
      return !updater_->isDownloading(CatalogueFile::systems) &&
             !updater_->isDownloading(CatalogueFile::systemskepler);
    });
    // The pair gets a single answer: one failed file means "downloadFailed" and no "loadPlanets",
    // although the other file arrived.
    EXPECT_EQ(waitForAnswers(1), Events{"downloadFailed"});
    EXPECT_EQ(document("systems.xml"), kOldCatalogue);
    EXPECT_EQ(settings_.stringForKey("hash_systems"), "old");
    // The good file keeps its new hash, so success is recorded for each file by itself.
    EXPECT_EQ(settings_.stringForKey("hash_systemskepler"), "a87f9f7ff80f0adb");
  }
  // After all the rounds just the two catalogues may remain; a partial or temporary file of a
  // failed download would be caught here.
  for (const auto& entry : std::filesystem::directory_iterator(documents_)) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "systems.xml" || name == "systemskepler.xml") << "left behind: " << name;
  }
}

}  // namespace
}  // namespace halvorn::test::update
