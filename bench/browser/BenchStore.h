#pragma once

#include <filesystem>
#include <memory>

#include "OfflineStore.h"
#include "browser/BrowserContext.h"
#include "browser/LinkOpener.h"
#include "catalogue/NumberFormat.h"
#include "catalogue/PlanetManager.h"
#include "catalogue/SystemClock.h"
#include "support/MemoryEnvironment.h"

namespace halvorn::bench {

class NoLinks : public LinkOpener {
 public:
  void openOwnScheme(const QString&) override {}
  void openExternal(const QUrl&) override {}
};

// A store loaded with a synthetic catalogue of the real download's size, every list chosen, and
// the browser's services over it. The catalogue lives in a temporary folder of its own.
struct BenchStore {
  BenchStore();
  ~BenchStore();

  std::filesystem::path documents;
  MemorySettings settings;
  std::unique_ptr<DirectoryFolders> folders;
  MemoryStringTable strings;
  QuietLogger logger;
  QueueMainThread mainThread;
  SystemClock clock;
  OfflineHttpClient http;
  std::unique_ptr<Environment> environment;
  std::unique_ptr<PlanetManager> store;
  // The bundle's star colours, as the application's formatter reads them.
  DirectoryFolders bundle{"", HALVORN_BUNDLE_DIR};
  NumberFormat format{NumberFormatContext{.folders = &bundle}};
  NoLinks links;
  std::unique_ptr<BrowserContext> context;
};

}  // namespace halvorn::bench
