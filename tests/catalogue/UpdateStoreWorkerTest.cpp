/*
 * Pins down what happens while the worker is storing a file. A gate in the validator stops the
 * worker in the middle of a store, so a test can look at the updater, the old file and the
 * settings at a known moment and then let it go on. While the gate is shut, events are read
 * straight from the delegate, because answers() would wait for a store that cannot end. The logger
 * and settings of the fixture are special ones that react to the updater's own calls.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "catalogue/UpdateFakeHttp.h"

namespace halvorn::test::update {
namespace {

using Events = std::vector<std::string>;
using namespace std::chrono_literals;

const std::string kOldCatalogue = "<systems><system><name>Old</name></system></systems>";
// Only keeps a broken test from hanging; no result depends on it.
constexpr auto kBound = 10s;

// Holds every catalogue check until it is opened, so that a test decides when the store on the
// worker goes on.
class Gate {
 public:
  // The function keeps a pointer to the gate, so the gate must outlive the updater that holds it.
  CatalogueValidator validator() {
    return [this](std::string_view xml) {
      std::unique_lock lock(mutex_);
      ++entered_;
      changed_.notify_all();
      // Waiting releases the mutex, which lets open() and waitUntilEntered() in. Once open, the
      // gate stays open and later checks pass straight through.
      changed_.wait_for(lock, kBound, [this] { return open_; });
      // An empty result accepts the catalogue; a text would refuse it.
      return xml.empty() ? std::string("empty") : std::string();
    };
  }
  // Counts the checks that have ever arrived, including those that have gone on since.
  bool waitUntilEntered(int count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kBound, [&] { return entered_ >= count; });
  }
  void open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  bool isOpen() {
    std::lock_guard lock(mutex_);
    return open_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int entered_ = 0;
  bool open_ = false;
};

// Opens the gate once the updater says it waits for a file being written: the only way a test can
// know that the destructor has begun while the worker is still busy.
class GateOpeningLogger : public MemoryLogger {
 public:
  explicit GateOpeningLogger(Gate& gate) : gate_(gate) {}
  void log(const std::string& message) override {
    MemoryLogger::log(message);
    // Tied to the wording of the updater's message. If that changes, the gate stays shut until
    // kBound runs out, and the test that expects it open fails.
    if (message.starts_with("Waiting for the catalogue file")) gate_.open();
  }

 private:
  Gate& gate_;
};

// Notes, for every hash stored, whether the file it belongs to already held the new bytes.
class FileCheckingSettings : public MemorySettings {
 public:
  FileCheckingSettings(std::filesystem::path documents, std::string newSystems)
      : documents_(std::move(documents)), newSystems_(std::move(newSystems)) {}
  void setString(const std::string& key, const std::string& value) override {
    if (key == "hash_systems") {
      // Read before the value is passed on, so it shows the disk at the moment of the write. Each
      // write of this key overwrites the result: storing "old" in the setup leaves false, and the
      // updater's own write decides.
      systemsFileBeforeHash = readBytes(documents_ / "systems.xml") == newSystems_;
    }
    MemorySettings::setString(key, value);
  }
  bool systemsFileBeforeHash = false;

 private:
  std::filesystem::path documents_;
  std::string newSystems_;
};

class UpdateStoreWorkerTest : public UpdaterTest {
 protected:
  void SetUp() override {
    UpdaterTest::SetUp();
    systemsXml_ = readBytes(updateDataDir() / "source" / "systems.xml");
    keplerXml_ = readBytes(updateDataDir() / "source" / "systemskepler.xml");
    checkingSettings_ = std::make_unique<FileCheckingSettings>(documents_, systemsXml_);
    // Replaces the environment of the base class, so the updater writes to checkingSettings_ and
    // gateLogger_. The settings_ and logger_ of the base see nothing of it.
    environment_ = std::make_unique<Environment>(Environment{
        *checkingSettings_, *folders_, strings_, gateLogger_, mainThread_, clock_, http_});
  }
  // The updater belongs to the base class and would outlive the gate, logger and settings declared
  // here, which it still uses. It has to go first.
  void TearDown() override { updater_.reset(); }

  // A device holding an older main catalogue; the index offers new versions of both files, and
  // every check waits at the gate.
  void offerBothFiles() {
    writeBytes(document("systems.xml"), kOldCatalogue);
    checkingSettings_->setString("hash_systems", "old");
    // Set before the downloads start, so that the first store already stops at the gate.
    updater().setValidator(gate_.validator());
    updater_->checkForUpdates();
    http_.succeed("databases.xml",
                  makeIndex({{"systems", "s2", "400"}, {"systemskepler", "k2", "300"}}));
    ASSERT_EQ(answers(), Events{"updateAvailable"});
    updater_->startDownloadingUpdates();
  }
  void expectOldCatalogueKept() {
    EXPECT_EQ(readBytes(document("systems.xml")), kOldCatalogue);
    EXPECT_EQ(checkingSettings_->stringForKey("hash_systems"), "old");
  }

  Gate gate_;
  GateOpeningLogger gateLogger_{gate_};
  std::unique_ptr<FileCheckingSettings> checkingSettings_;
  std::string systemsXml_;
  std::string keplerXml_;
};

TEST_F(UpdateStoreWorkerTest, TheMainThreadRunsOnWhileAFileIsStored) {
  offerBothFiles();
  http_.succeed("systems.xml.gz", readBytes(updateDataDir() / "systems.xml.gz"));
  // From here on the worker is known to stand in the check, with the file not yet replaced.
  ASSERT_TRUE(gate_.waitUntilEntered(1));

  bool otherTaskRan = false;
  // Stands for any other work of the main thread: it must run although a store is under way.
  mainThread_.post([&otherTaskRan] { otherTaskRan = true; });
  mainThread_.runPending();
  EXPECT_TRUE(otherTaskRan);
  EXPECT_TRUE(updater_->isStoring(CatalogueFile::systems));
  EXPECT_TRUE(updater_->isDownloading(CatalogueFile::systems)) << "until the file is stored";
  expectOldCatalogueKept();
  EXPECT_TRUE(delegate_.events.empty());

  // A check meanwhile leaves the hash of the bytes being stored, and starts no second download.
  updater_->checkForUpdates();
  http_.succeed("databases.xml",
                makeIndex({{"systems", "s3", "400"}, {"systemskepler", "k2", "300"}}));
  mainThread_.runPending();
  // Taken directly from the delegate, since the store is still held at the gate.
  EXPECT_EQ(std::exchange(delegate_.events, {}), Events{"noUpdateAvailable"});
  EXPECT_EQ(updater_->pendingHash(CatalogueFile::systems), "s2");
  updater_->startDownloadingUpdates();
  // The first request was answered and removed, so one found here would be a second download.
  EXPECT_FALSE(http_.hasRequest("systems.xml.gz"));

  gate_.open();
  http_.succeed("systemskepler.xml.gz", readBytes(updateDataDir() / "systemskepler.xml.gz"));
  EXPECT_EQ(answers(), Events{"loadPlanets"});
  EXPECT_EQ(readBytes(document("systems.xml")), systemsXml_);
  EXPECT_EQ(checkingSettings_->stringForKey("hash_systems"), "s2");
  // The hash goes last: if the program ended between the two steps, the old hash would only cause
  // another download, while the reverse would hide a missing file.
  EXPECT_TRUE(checkingSettings_->systemsFileBeforeHash);
}

TEST_F(UpdateStoreWorkerTest, TwoFilesArrivingTogetherAreBothStoredWithTheirHashes) {
  offerBothFiles();
  http_.succeed("systems.xml.gz", readBytes(updateDataDir() / "systems.xml.gz"));
  http_.succeed("systemskepler.xml.gz", readBytes(updateDataDir() / "systemskepler.xml.gz"));
  // One arrival is all that can be awaited, because the second file waits its turn behind the
  // first. It counts as being stored all the same.
  ASSERT_TRUE(gate_.waitUntilEntered(1));
  EXPECT_TRUE(updater_->isStoring(CatalogueFile::systems));
  EXPECT_TRUE(updater_->isStoring(CatalogueFile::systemskepler));
  mainThread_.runPending();
  EXPECT_TRUE(delegate_.events.empty()) << "no reload before both files are stored";

  gate_.open();
  EXPECT_EQ(answers(), Events{"loadPlanets"}) << "one reload, once both are stored";
  EXPECT_EQ(readBytes(document("systems.xml")), systemsXml_);
  EXPECT_EQ(readBytes(document("systemskepler.xml")), keplerXml_);
  EXPECT_EQ(checkingSettings_->stringForKey("hash_systems"), "s2");
  EXPECT_EQ(checkingSettings_->stringForKey("hash_systemskepler"), "k2");
  EXPECT_TRUE(checkingSettings_->systemsFileBeforeHash);
}

TEST_F(UpdateStoreWorkerTest, AStoreThatFailsOnTheWorkerKeepsTheOldFileAndReports) {
  offerBothFiles();
  // Opened in advance, so the checks do not stop and the stores run through.
  gate_.open();
  http_.succeed("systemskepler.xml.gz", readBytes(updateDataDir() / "systemskepler.xml.gz"));
  const std::string good = readBytes(updateDataDir() / "systems.xml.gz");
  // Half of the gzip data: the download itself succeeds, and the failure arises on the worker.
  http_.succeed("systems.xml.gz", good.substr(0, good.size() / 2));
  EXPECT_EQ(answers(), Events{"downloadFailed"});
  expectOldCatalogueKept();
  EXPECT_EQ(checkingSettings_->stringForKey("hash_systemskepler"), "k2");
  EXPECT_TRUE(updater_->isFlagged(CatalogueFile::systems));
  EXPECT_FALSE(updater_->isDownloading(CatalogueFile::systems));
}

TEST_F(UpdateStoreWorkerTest, DestroyingTheUpdaterDuringAStoreTellsNobody) {
  offerBothFiles();
  http_.succeed("systems.xml.gz", readBytes(updateDataDir() / "systems.xml.gz"));
  // Waits behind the first on the worker; dropped with the updater.
  http_.succeed("systemskepler.xml.gz", readBytes(updateDataDir() / "systemskepler.xml.gz"));
  ASSERT_TRUE(gate_.waitUntilEntered(1));

  // The destructor logs that it waits, which opens the gate and lets the worker finish the first
  // file. Without that the two would wait for each other until kBound.
  updater_.reset();
  EXPECT_TRUE(gate_.isOpen()) << "the destructor waited for the file being written";
  mainThread_.runPending();
  EXPECT_TRUE(delegate_.events.empty());
  // The hash is written by way of the main thread, where the result of a destroyed updater must be
  // dropped.
  EXPECT_EQ(checkingSettings_->stringForKey("hash_systems"), "old")
      << "no hash without its updater";
  EXPECT_FALSE(checkingSettings_->contains("hash_systemskepler"));
  EXPECT_FALSE(std::filesystem::exists(document("systemskepler.xml")));
  // The folder may hold the main catalogue and nothing else, so a temporary file from either store
  // would show up here.
  for (const auto& entry : std::filesystem::directory_iterator(documents_)) {
    EXPECT_EQ(entry.path().filename(), "systems.xml") << "left behind";
  }
}

}  // namespace
}  // namespace halvorn::test::update
