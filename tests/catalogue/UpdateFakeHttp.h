#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/CatalogueUpdater.h"
#include "catalogue/UpdateTestSupport.h"
#include "support/MemoryEnvironment.h"
#include "support/RecordingHttpClient.h"
#include "support/TestHome.h"

namespace halvorn::test::update {

inline HttpResponse statusResponse(int status, std::string body = "<html>error</html>") {
  return HttpResponse{status, std::move(body), {}};
}
// Status 0 with an error text stands for a request that got no HTTP answer.
inline HttpResponse failedResponse(std::string error) { return HttpResponse{0, {}, error}; }

// An updater over an in-memory environment with a documents folder of its own.
class UpdaterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    documents_ = freshTestFolder("update-docs");
    folders_ = std::make_unique<DirectoryFolders>(documents_.string(), HALVORN_BUNDLE_DIR);
    environment_ = std::make_unique<Environment>(
        Environment{settings_, *folders_, strings_, logger_, mainThread_, clock_, http_});
  }

  // Each call replaces the updater, and the former one is destroyed with its flags. Use updater_
  // to go on with the same one.
  CatalogueUpdater& updater(std::string server = "http://127.0.0.1:9") {
    CatalogueUpdateConfig config;
    config.dataServer = std::move(server);
    updater_ = std::make_unique<CatalogueUpdater>(*environment_, &delegate_, config);
    return *updater_;
  }
  // The updater whose files answers() waits for, when it is not updater_.
  void watch(CatalogueUpdater& updater) { watched_ = &updater; }
  bool storing() const {
    const CatalogueUpdater* updater = updater_ ? updater_.get() : watched_;
    return updater && (updater->isStoring(CatalogueFile::systems) ||
                       updater->isStoring(CatalogueFile::systemskepler));
  }
  // Waits for the files being stored, runs what the updater handed to the main thread and gives
  // the delegate's answers since the last call.
  std::vector<std::string> answers() {
    EXPECT_TRUE(mainThread_.runUntil([this] { return !storing(); })) << "a store never ended";
    mainThread_.runPending();
    auto events = std::move(delegate_.events);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    delegate_.events.clear();
    return events;
  }
  std::filesystem::path document(const std::string& name) const { return documents_ / name; }

  std::filesystem::path documents_;
  MemorySettings settings_;
  std::unique_ptr<DirectoryFolders> folders_;
  MemoryStringTable strings_;
  MemoryLogger logger_;
  QueueMainThread mainThread_;
  FixedClock clock_{std::chrono::system_clock::time_point{}};
  RecordingHttpClient http_;
  std::unique_ptr<Environment> environment_;
  UpdateAnswerRecorder delegate_;
  // Declared after the environment, and so destroyed before it: the updater's destructor may still
  // wait for a store and log.
  std::unique_ptr<CatalogueUpdater> updater_;
  CatalogueUpdater* watched_ = nullptr;
};

}  // namespace halvorn::test::update
