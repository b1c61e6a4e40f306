#pragma once

#include <string>

#include "catalogue/PlanetManager.h"
#include "catalogue/SystemClock.h"
#include "support/MemoryEnvironment.h"

namespace halvorn::bench {

class QuietLogger : public Logger {
 public:
  void log(const std::string&) override {}
};

// The store over the catalogue files of one folder, with the source tree's bundle, no network and a
// quiet log, loaded at once: the catalogue the benchmarks draw from.
struct OfflineStore {
  explicit OfflineStore(const std::string& documents) : folders(documents, HALVORN_BUNDLE_DIR) {
    store.loadData();
    mainThread.runPending();
  }

  MemorySettings settings;
  DirectoryFolders folders;
  MemoryStringTable strings;
  QuietLogger logger;
  QueueMainThread mainThread;
  SystemClock clock;
  OfflineHttpClient http;
  Environment environment{settings, folders, strings, logger, mainThread, clock, http};
  PlanetManager store{environment, nullptr};
};

}  // namespace halvorn::bench
