// Loads the catalogue the way the application does at start-up and reports what it found.

#include <cstdio>
#include <cstdlib>

#include "ConsoleEnvironment.h"
#include "catalogue/MemoryEnvironment.h"
#include "catalogue/PlanetManager.h"

namespace {

class ConsoleDelegate : public halvorn::CatalogueDelegate {
 public:
  void loadPlanetsDone() override { done = true; }
  void updateAvailable(long) override {}
  void noUpdateAvailable() override {}
  void noStatDataAvailable() override {}
  void downloadFailed() override {}
  void loadPlanets() override {}
  bool done = false;
};

}  // namespace

int main(int, char** argv) {
  using namespace halvorn;
  MemorySettings settings;
  DirectoryFolders folders(documentsDirectoryFromEnvironment(),
                           bundleDirectoryFromEnvironment(argv[0]));
  MemoryStringTable strings;
  StderrLogger logger;
  QueueMainThread mainThread;
  SystemClock clock;
  OfflineHttpClient http;
  Environment environment{settings, folders, strings, logger, mainThread, clock, http};
  ConsoleDelegate delegate;

  // Destroyed before the environment it uses, once its loading thread has ended.
  PlanetManager store(environment, &delegate);
  planetManager = &store;
  store.loadDataInBackground();
  const bool loaded = mainThread.runUntil([&] { return delegate.done; }, std::chrono::minutes(10));
  if (!loaded) {
    std::fprintf(stderr, "The catalogue did not load.\n");
    std::_Exit(1);  // the loading thread may still hold the store
  }
  planetManager = nullptr;
  return 0;
}
