// A keystroke in the planet list's search bar over 10,000 planets (the selection rebuilt, the
// model reset and the visible rows painted) against the bare selection rebuild of the store in the
// same run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListView>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "SyntheticCatalogue.h"
#include "browser/BrowserContext.h"
#include "browser/LinkOpener.h"
#include "browser/PlanetListViewController.h"
#include "catalogue/ListFilter.h"
#include "catalogue/MemoryEnvironment.h"
#include "catalogue/NumberFormat.h"
#include "catalogue/PlanetManager.h"
#include "shell/NavigationStack.h"

namespace halvorn::bench {
namespace {

class QuietLogger : public Logger {
 public:
  void log(const std::string&) override {}
};

class NoLinks : public LinkOpener {
 public:
  void openOwnScheme(const QString&) override {}
  void openExternal(const QUrl&) override {}
};

// 10,000 planets in all, every list chosen.
struct Fixture {
  Fixture() {
    const char* base = std::getenv("TMPDIR");
    documents = std::filesystem::path(base != nullptr ? base : "/tmp") /
                ("halvorn-bench-browser-" + std::to_string(::getpid()));
    std::filesystem::create_directories(documents);
    std::ofstream(documents / "systems.xml", std::ios::binary)
        << makeSyntheticCatalogue(7300, 10000);
    folders = std::make_unique<DirectoryFolders>(documents.string(), documents.string());
    environment = std::make_unique<Environment>(
        Environment{settings, *folders, strings, logger, mainThread, clock, http});
    store = std::make_unique<PlanetManager>(*environment, nullptr);
    store->loadData();
    store->planetListsSelected().clear();
    for (const auto& [name, members] : store->planetLists())
      store->planetListsSelected().push_back(name);
    context = std::make_unique<BrowserContext>(*store, format, clock, links);
    list = new PlanetListViewController(*context);
    navigation = std::make_unique<NavigationController>(list);
    navigation->resize(768, 1024);
    navigation->show();
    QApplication::processEvents();
  }
  ~Fixture() {
    navigation.reset();
    std::error_code ignored;
    std::filesystem::remove_all(documents, ignored);
  }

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
  PlanetListViewController* list = nullptr;
  std::unique_ptr<NavigationController> navigation;
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

// Two texts typed in turn, so that every keystroke changes the selection: a narrow search (a few
// hundred rows) or a wide one (thousands).
const char* textFor(std::int64_t iteration, std::int64_t wide) {
  if (wide != 0) return iteration % 2 == 0 ? "b" : "c";
  return iteration % 2 == 0 ? "hip 4" : "hip 5";
}

void BM_BareUpdateSelected(benchmark::State& state) {
  Fixture& f = fixture();
  std::int64_t i = 0;
  for (auto _ : state) {
    filterText = textFor(i++, state.range(0));
    f.store->updateSelected();
  }
  state.counters["rows"] = static_cast<double>(f.store->psoSelected().size());
  filterText.clear();
}

void BM_SearchKeystroke(benchmark::State& state) {
  Fixture& f = fixture();
  std::int64_t i = 0;
  for (auto _ : state) {
    f.list->searchTextChanged(QString::fromLatin1(textFor(i++, state.range(0))));
    // The rows on screen painted at once, as the next frame would.
    f.list->listView()->viewport()->repaint();
  }
  state.counters["rows"] = static_cast<double>(f.store->psoSelected().size());
  f.list->cancelSearch();
}

BENCHMARK(BM_BareUpdateSelected)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchKeystroke)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace halvorn::bench

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // The shared picture cache finds the bundle as the program does; here it is the source's.
  setenv("HALVORN_BUNDLE_DIR", HALVORN_BUNDLE_DIR, 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
