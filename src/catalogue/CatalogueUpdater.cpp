/*
 * Compares the catalogue files listed in a server's index with the hashes kept in the settings,
 * then fetches, checks and stores those that differ. A check only flags files and tells the
 * delegate; nothing is downloaded until startDownloadingUpdates is called. From there each file
 * passes through its download, a store job on a worker, and a final step posted back to the main
 * thread. Request numbers tie each reply to the state that asked for it, so late replies are
 * dropped. The delegate is reached through the main thread's queue, behind a weak pointer that
 * turns callbacks into nothing once the updater is gone.
 */
#include "catalogue/CatalogueUpdater.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueReader.h"
#include "catalogue/PlanetManagerUpdateFile.h"
#include "catalogue/ServiceAddresses.h"
#include "catalogue/System.h"

namespace halvorn {
namespace {

constexpr std::string_view kServerPath = "/tsy/data_iphone_11/";
constexpr std::string_view kIndexName = "databases.xml";
// The loops that clear flags, start downloads and decide when all is done run over this list. A
// new CatalogueFile value must be added here as well as in baseName and in the name matching of
// indexFinished.
constexpr CatalogueFile kAllFiles[] = {CatalogueFile::systems, CatalogueFile::systemskepler};

bool startsWith(std::string_view text, std::string_view prefix) {
  // A text shorter than the prefix yields a shorter piece and compares unequal, so no length check
  // is needed.
  return text.substr(0, prefix.size()) == prefix;
}

// Sizes in the index are decimal byte counts; anything else counts as nothing.
float parseSize(const std::string& text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also accepts "inf" and "nan". Writing the test as !(value > 0) catches nan, which a
  // plain value <= 0 would let through, and the upper bound catches inf and whatever a float
  // cannot hold.
  if (error != std::errc() || !(value > 0) || value > std::numeric_limits<float>::max()) return 0;
  (void)end;
  return static_cast<float>(value);
}

// Collects what the reader reports about a catalogue under test.
class CollectingLogger : public Logger {
 public:
  void log(const std::string& message) override {
    // Several messages become one line, such as "a; b", because the result is handed on as a
    // single error text.
    if (!text.empty()) text += "; ";
    text += message;
  }
  std::string text;
};

// The check reads the download only to judge it, so names stay untranslated; it also keeps the
// worker thread away from the application's translations.
class UntranslatedStrings : public StringTable {
 public:
  std::string translate(const std::string&, const std::string& key) const override { return key; }
};

// A download must read as a catalogue without a fault, within the reader's limits, and hold at
// least one system: an error page, an empty document or one that would take more than the reader
// gives a catalogue never replaces the catalogue on the device.
std::string checkWithReader(std::string_view xml) {
  Catalogue scratch;
  CollectingLogger logger;
  const UntranslatedStrings strings;
  CatalogueReader reader(scratch, strings, logger);
  if (!reader.readBuffer(xml)) {
    // An empty result means the catalogue is accepted, so a failed read that logged nothing still
    // needs some text here.
    return logger.text.empty() ? std::string("not a catalogue") : logger.text;
  }
  // Reading beyond the limits does not make the read fail, so a true answer from readBuffer is not
  // enough on its own.
  if (!reader.leftOut().empty()) return "beyond the reader's limits: " + reader.leftOut();
  if (scratch.systemAll.empty()) return "no system in it";
  return {};
}

}  // namespace

std::string CatalogueUpdateConfig::configuredDataServer() {
  return configuredServiceAddress(ServiceAddress::DataServer);
}

CatalogueUpdater::CatalogueUpdater(Environment& environment, CatalogueDelegate* delegate,
                                   CatalogueUpdateConfig config)
    : environment_(environment),
      delegate_(delegate),
      config_(std::move(config)),
      validator_(checkWithReader),
      self_(std::make_shared<CatalogueUpdater*>(this)) {
  while (!config_.dataServer.empty() && config_.dataServer.back() == '/') {
    config_.dataServer.pop_back();
  }
  if (!config_.dataServer.empty() && !startsWith(config_.dataServer, "http://") &&
      !startsWith(config_.dataServer, "https://")) {
    environment_.logger.log("The data server address is not an http or https address: " +
                            config_.dataServer);
    // An empty address is the mark for "no server", which checkForUpdates answers without any
    // request.
    config_.dataServer.clear();
  }
}

CatalogueUpdater::~CatalogueUpdater() {
  if (storeWorker_.busy()) {
    environment_.logger.log("Waiting for the catalogue file being written.");
  }
}

// The same name serves three purposes: matching index records, building the download address and
// naming the stored document. Changing it affects all of them.
std::string CatalogueUpdater::baseName(CatalogueFile file) {
  return file == CatalogueFile::systems ? "systems" : "systemskepler";
}

std::string CatalogueUpdater::addressOf(const std::string& fileName) const {
  return config_.dataServer + std::string(kServerPath) + fileName;
}

// Blocks until the main thread has run the callback. The callers return right after it without
// touching a member, and new code should not be added behind it without considering that the
// delegate has already acted.
void CatalogueUpdater::tellAndWait(void (CatalogueDelegate::*callback)()) {
  std::weak_ptr<CatalogueUpdater*> alive = self_;
  environment_.mainThread.postAndWait([alive, callback] {
    if (const auto self = alive.lock(); self && (*self)->delegate_)
      ((*self)->delegate_->*callback)();
  });
}

void CatalogueUpdater::tellLater(std::function<void(CatalogueDelegate&)> callback) {
  std::weak_ptr<CatalogueUpdater*> alive = self_;
  environment_.mainThread.post([alive, callback = std::move(callback)] {
    if (const auto self = alive.lock(); self && (*self)->delegate_) callback(*(*self)->delegate_);
  });
}

void CatalogueUpdater::checkForUpdates() {
  // A new check forgets any earlier one still under way.
  indexRequest_ = 0;
  if (config_.dataServer.empty()) {
    environment_.logger.log("No data server is configured; no update check is made.");
    tellLater([](CatalogueDelegate& delegate) { delegate.noStatDataAvailable(); });
    return;
  }
  // Numbers come from one counter shared with the downloads, and 0 stands for no request under
  // way.
  const std::uint64_t request = ++lastRequest_;
  indexRequest_ = request;
  std::weak_ptr<CatalogueUpdater*> alive = self_;
  environment_.http.get(addressOf(std::string(kIndexName)), config_.indexTimeout,
                        [alive, request](HttpResponse response) {
                          if (const auto self = alive.lock()) {
                            (*self)->indexFinished(request, response);
                          }
                        });
}

void CatalogueUpdater::answerNoStatData(const std::string& reason) {
  environment_.logger.log("The update index could not be read: " + reason);
  tellAndWait(&CatalogueDelegate::noStatDataAvailable);
}

void CatalogueUpdater::indexFinished(std::uint64_t request, const HttpResponse& response) {
  // If check 1 is still open when check 2 starts, indexRequest_ is 2 and the reply to 1 ends here
  // without telling the delegate.
  if (request != indexRequest_) return;
  indexRequest_ = 0;
  if (!response.ok()) {
    answerNoStatData(response.error.empty() ? "HTTP status " + std::to_string(response.status)
                                            : response.error);
    return;
  }
  const PlanetManagerUpdateFile index(response.body);
  if (!index.isValid()) {
    answerNoStatData(index.error());
    return;
  }

  // A file that is downloading keeps the flag and hash of its download: the bytes under way are
  // those of the hash the download was started for.
  for (const CatalogueFile file : kAllFiles) {
    // Flags are rebuilt from the index, so a file that is no longer listed, or whose hash now
    // matches, ends up unflagged.
    if (!isDownloading(file)) state(file).flagged = false;
  }
  const bool ignoreKepler = environment_.settings.boolForKey("keplerdataignore");
  float totalKilobytes = 0;
  for (const auto& record : index.databases()) {
    const auto field = [&record](const char* name) {
      const auto it = record.find(name);
      return it == record.end() ? std::string() : it->second;
    };
    const std::string name = field("name");
    CatalogueFile file;
    if (name == baseName(CatalogueFile::systems)) {
      file = CatalogueFile::systems;
    } else if (name == baseName(CatalogueFile::systemskepler) && !ignoreKepler) {
      file = CatalogueFile::systemskepler;
    } else {
      continue;
    }
    if (isDownloading(file)) continue;
    const std::string hash = field("hash");
    const std::string key = settingsKeyForHash(file);
    // Asking contains first keeps a file that was never stored apart from one stored with an empty
    // hash; the former is flagged even when its record has no hash.
    if (environment_.settings.contains(key) && environment_.settings.stringForKey(key) == hash) {
      continue;
    }
    state(file).flagged = true;
    state(file).hash = hash;
    // Bytes become thousands of bytes: 2500000 adds 2500. A missing or unusable size adds 0, yet
    // the file stays flagged.
    totalKilobytes += parseSize(field("sizecompressed")) / 1000;
  }

  // A file already downloading does not count as news, so if it is the only one flagged the
  // delegate hears noUpdateAvailable.
  bool flaggedForDownload = false;
  for (const CatalogueFile file : kAllFiles) {
    flaggedForDownload = flaggedForDownload || (isFlagged(file) && !isDownloading(file));
  }
  if (flaggedForDownload) {
    // The fraction is cut after summing, so two files of 600 bytes give 1, not 0.
    const long kilobytes = static_cast<long>(totalKilobytes);
    tellLater([kilobytes](CatalogueDelegate& delegate) { delegate.updateAvailable(kilobytes); });
  } else {
    tellLater([](CatalogueDelegate& delegate) { delegate.noUpdateAvailable(); });
  }
}

void CatalogueUpdater::startDownloadingUpdates() {
  for (const CatalogueFile file : kAllFiles) {
    // startDownload gives the file a request number, so calling this again does not fetch the same
    // file twice.
    if (isFlagged(file) && !isDownloading(file)) startDownload(file);
  }
}

void CatalogueUpdater::startDownload(CatalogueFile file) {
  const std::uint64_t request = ++lastRequest_;
  state(file).request = request;
  std::weak_ptr<CatalogueUpdater*> alive = self_;
  environment_.http.get(addressOf(baseName(file) + ".xml.gz"), config_.downloadTimeout,
                        [alive, file, request](HttpResponse response) {
                          if (const auto self = alive.lock()) {
                            (*self)->downloadFinished(file, request, std::move(response));
                          }
                        });
}

void CatalogueUpdater::downloadFinished(CatalogueFile file, std::uint64_t request,
                                        HttpResponse response) {
  FileState& download = state(file);
  if (request != download.request) return;
  download.request = 0;
  if (!response.ok()) {
    environment_.logger.log("The download of " + baseName(file) + ".xml.gz failed: " +
                            (response.error.empty()
                                 ? "HTTP status " + std::to_string(response.status)
                                 : response.error));
    // The flag stays set after a failure, so a later startDownloadingUpdates tries the file again.
    tellAndWait(&CatalogueDelegate::downloadFailed);
    return;
  }
  startStore(file, request, std::move(response.body));
}

void CatalogueUpdater::startStore(CatalogueFile file, std::uint64_t request,
                                  std::string compressed) {
  FileState& download = state(file);
  // The number moves from `request` to `storing`, which marks the file as being written and lets
  // storeFinished recognise its own job.
  download.storing = request;
  // The job owns everything it reads: the bytes, the checker and where the file goes. Only the
  // main thread's queue is shared, and the worker never waits for it.
  std::weak_ptr<CatalogueUpdater*> alive = self_;
  // The hash is copied at this point so that it stays paired with these bytes. The main thread's
  // queue is held by reference and must outlive the job.
  storeWorker_.post([alive, file, request, hash = download.hash, compressed = std::move(compressed),
                     path = documentPath(baseName(file) + ".xml"), validator = validator_,
                     maxInflated = config_.maxInflatedBytes,
                     &mainThread = environment_.mainThread]() mutable {
    FileWriteResult result =
        halvorn::decompressAndWriteToFile(compressed, path, validator, maxInflated);
    // The result goes back by post because storeFinished changes flags and settings, which the
    // worker must not touch.
    mainThread.post([alive, file, request, hash = std::move(hash), result = std::move(result)] {
      if (const auto self = alive.lock()) (*self)->storeFinished(file, request, hash, result);
    });
  });
}

void CatalogueUpdater::storeFinished(CatalogueFile file, std::uint64_t request,
                                     const std::string& hash, const FileWriteResult& result) {
  FileState& download = state(file);
  if (request != download.storing) return;
  download.storing = 0;
  if (result.ok()) {
    // The file is in place before its hash is: a crash in between only costs a download.
    download.flagged = false;
    environment_.settings.setString(settingsKeyForHash(file), hash);
    environment_.settings.synchronize();
  } else {
    reportStoreFailure(baseName(file) + ".xml", result.error);
  }
  // The last file to finish triggers the reload: if systems is stored while systemskepler is still
  // downloading, nothing is told yet. A failed store leaves its flag set, so loadPlanets is not
  // posted then either.
  for (const CatalogueFile other : kAllFiles) {
    if (isFlagged(other) || isDownloading(other)) return;
  }
  tellLater([](CatalogueDelegate& delegate) { delegate.loadPlanets(); });
}

std::filesystem::path CatalogueUpdater::documentPath(const std::string& fileName) const {
  return std::filesystem::path(environment_.folders.documentsDirectory()) / fileName;
}

void CatalogueUpdater::reportStoreFailure(const std::string& fileName, const std::string& error) {
  environment_.logger.log(fileName + ": " + error);
  environment_.logger.log("An error occured while decompressing a database.");
  tellLater([](CatalogueDelegate& delegate) { delegate.downloadFailed(); });
}

// Does the work on the calling thread and changes neither flag nor stored hash, so the next check
// judges the file as if this call had not happened.
bool CatalogueUpdater::decompressAndWriteToFile(std::string_view data,
                                                const std::string& fileName) {
  // The namespace is spelled out because the member of the same name would otherwise hide the free
  // function.
  const FileWriteResult result = halvorn::decompressAndWriteToFile(
      data, documentPath(fileName), validator_, config_.maxInflatedBytes);
  if (result.ok()) return true;
  reportStoreFailure(fileName, result.error);
  return false;
}

}  // namespace halvorn
