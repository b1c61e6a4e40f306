#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "catalogue/CatalogueDelegate.h"
#include "catalogue/Environment.h"
#include "catalogue/GzipFileWriter.h"
#include "catalogue/SerialWorker.h"

namespace halvorn {

struct CatalogueUpdateConfig {
  // Base address of the data server ("http://host:port"); empty when none is configured, which
  // makes every check answer noStatDataAvailable.
  std::string dataServer = configuredDataServer();
  std::chrono::milliseconds indexTimeout = std::chrono::seconds(30);
  std::chrono::milliseconds downloadTimeout = std::chrono::seconds(180);
  std::size_t maxInflatedBytes = kMaxInflatedCatalogueBytes;

  // HALVORN_DATA_SERVER from the environment when it is set (even when empty), otherwise the
  // address the build was configured with.
  static std::string configuredDataServer();
};

// The two catalogue files the data server offers.
enum class CatalogueFile { systems, systemskepler };

// Keeps the catalogue files in the documents folder up to date with the data server: asks the
// update index which files changed, downloads the changed ones gzip-compressed, checks and stores
// them, and tells the delegate. Every method runs on the main thread, where the HTTP answers
// arrive too, and so does every call to the delegate. Inflating, checking and writing a download
// take a worker thread of the updater's own, so that the interface keeps running meanwhile; the
// result comes back to the main thread, which stores the hash. Every request ends, by success or
// failure, with the updater idle for that request. Destroying the updater waits for a file being
// written and then tells nobody.
class CatalogueUpdater {
 public:
  CatalogueUpdater(Environment& environment, CatalogueDelegate* delegate,
                   CatalogueUpdateConfig config = {});
  ~CatalogueUpdater();
  CatalogueUpdater(const CatalogueUpdater&) = delete;
  CatalogueUpdater& operator=(const CatalogueUpdater&) = delete;

  void setDelegate(CatalogueDelegate* delegate) { delegate_ = delegate; }
  // How an inflated catalogue is checked before it replaces the stored one. The default reads it
  // with the catalogue reader and accepts it when it reads without a fault and holds a system.
  // Downloads are checked on the updater's worker thread, so the checker must not touch what the
  // main thread uses.
  void setValidator(CatalogueValidator validator) { validator_ = std::move(validator); }

  // Requests the update index; answers updateAvailable or noUpdateAvailable, or
  // noStatDataAvailable when no index could be had. A check that runs while a file downloads
  // leaves that file's flag and hash to the download.
  void checkForUpdates();
  // Downloads every flagged file that is not already downloading; loadPlanets follows once every
  // flagged file is stored, downloadFailed after each failure.
  void startDownloadingUpdates();
  // Inflates downloaded bytes, checks them and stores them as `fileName` in the documents folder
  // in one step, on the calling thread; on failure logs, tells the delegate downloadFailed and
  // answers false.
  bool decompressAndWriteToFile(std::string_view data, const std::string& fileName);

  bool isFlagged(CatalogueFile file) const { return state(file).flagged; }
  // The index hash the flagged file will be stored with.
  const std::string& pendingHash(CatalogueFile file) const { return state(file).hash; }
  // A download lasts until its file is stored or it has failed.
  bool isDownloading(CatalogueFile file) const {
    return state(file).request != 0 || isStoring(file);
  }
  // The download has arrived and its file is being inflated, checked and written.
  bool isStoring(CatalogueFile file) const { return state(file).storing != 0; }
  bool isChecking() const { return indexRequest_ != 0; }

  static std::string baseName(CatalogueFile file);
  static std::string settingsKeyForHash(CatalogueFile file) { return "hash_" + baseName(file); }

 private:
  struct FileState {
    bool flagged = false;
    std::string hash;
    // The download under way, 0 when none; answers of any other request are dropped.
    std::uint64_t request = 0;
    // The request whose bytes are being stored, 0 when none.
    std::uint64_t storing = 0;
  };

  FileState& state(CatalogueFile file) { return files_[static_cast<std::size_t>(file)]; }
  const FileState& state(CatalogueFile file) const {
    return files_[static_cast<std::size_t>(file)];
  }
  std::string addressOf(const std::string& fileName) const;
  void indexFinished(std::uint64_t request, const HttpResponse& response);
  void downloadFinished(CatalogueFile file, std::uint64_t request, HttpResponse response);
  void startStore(CatalogueFile file, std::uint64_t request, std::string compressed);
  void storeFinished(CatalogueFile file, std::uint64_t request, const std::string& hash,
                     const FileWriteResult& result);
  void reportStoreFailure(const std::string& fileName, const std::string& error);
  std::filesystem::path documentPath(const std::string& fileName) const;
  void startDownload(CatalogueFile file);
  void answerNoStatData(const std::string& reason);
  void tellAndWait(void (CatalogueDelegate::*callback)());
  void tellLater(std::function<void(CatalogueDelegate&)> callback);

  Environment& environment_;
  CatalogueDelegate* delegate_;
  CatalogueUpdateConfig config_;
  CatalogueValidator validator_;
  FileState files_[2];
  std::uint64_t indexRequest_ = 0;
  std::uint64_t lastRequest_ = 0;
  // Answers that arrive after the updater is gone find this expired.
  std::shared_ptr<CatalogueUpdater*> self_;
  // Last, so that it is gone (its job finished) before anything above.
  SerialWorker storeWorker_;
};

}  // namespace halvorn
