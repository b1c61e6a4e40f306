// The catalogue load against a bare expat pass over the same file in the same run, and the
// selection with search text over a large catalogue.
#include <benchmark/benchmark.h>
#include <expat.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "SyntheticCatalogue.h"
#include "catalogue/CatalogueReader.h"
#include "catalogue/ListFilter.h"
#include "catalogue/PlanetManager.h"
#include "catalogue/SystemClock.h"
#include "support/MemoryEnvironment.h"

namespace halvorn::bench {
namespace {

class QuietLogger : public Logger {
 public:
  void log(const std::string&) override {}
};

class NoDelegate : public CatalogueDelegate {
 public:
  void loadPlanetsDone() override {}
  void updateAvailable(long) override {}
  void noUpdateAvailable() override {}
  void noStatDataAvailable() override {}
  void downloadFailed() override {}
  void loadPlanets() override {}
};

// A documents folder holding a synthetic systems.xml of `scale` times the real catalogue's size.
struct Fixture {
  explicit Fixture(int scale, int systems, int planets) {
    const char* base = std::getenv("TMPDIR");
    documents = std::filesystem::path(base != nullptr ? base : "/tmp") /
                ("halvorn-bench-" + std::to_string(::getpid()) + "-" + std::to_string(scale));
    std::filesystem::create_directories(documents);
    const std::string xml = makeSyntheticCatalogue(systems, planets);
    bytes = xml.size();
    std::ofstream(documents / "systems.xml", std::ios::binary) << xml;
    folders = std::make_unique<DirectoryFolders>(documents.string(), documents.string());
    environment = std::make_unique<Environment>(
        Environment{settings, *folders, strings, logger, mainThread, clock, http});
    store = std::make_unique<PlanetManager>(*environment, &delegate);
  }
  ~Fixture() {
    std::error_code ignored;
    std::filesystem::remove_all(documents, ignored);
  }
  std::string path() const { return (documents / "systems.xml").string(); }

  std::filesystem::path documents;
  std::size_t bytes = 0;
  MemorySettings settings;
  std::unique_ptr<DirectoryFolders> folders;
  MemoryStringTable strings;
  QuietLogger logger;
  QueueMainThread mainThread;  // made on the benchmark thread, so hand-overs run at once
  SystemClock clock;
  OfflineHttpClient http;
  NoDelegate delegate;
  std::unique_ptr<Environment> environment;
  std::unique_ptr<PlanetManager> store;
};

Fixture& fixture(int scale) {
  static std::map<int, std::unique_ptr<Fixture>> fixtures;
  auto& slot = fixtures[scale];
  if (!slot) {
    slot = std::make_unique<Fixture>(scale, kRealCatalogueSystems * scale,
                                     kRealCataloguePlanets * scale);
  }
  return *slot;
}

// Expat with handlers that do nothing, fed from the file in the same chunks as the reader.
void bareExpatPass(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  XML_Parser parser = XML_ParserCreate(nullptr);
  XML_SetElementHandler(
      parser, [](void*, const XML_Char*, const XML_Char**) {}, [](void*, const XML_Char*) {});
  XML_SetCharacterDataHandler(parser, [](void*, const XML_Char*, int) {});
  for (;;) {
    void* buffer = XML_GetBuffer(parser, 1 << 16);
    const std::size_t got = std::fread(buffer, 1, 1 << 16, file);
    if (XML_ParseBuffer(parser, static_cast<int>(got), got == 0) == XML_STATUS_ERROR || got == 0)
      break;
  }
  XML_ParserFree(parser);
  std::fclose(file);
}

void BM_BareExpatPass(benchmark::State& state) {
  Fixture& f = fixture(static_cast<int>(state.range(0)));
  for (auto _ : state) bareExpatPass(f.path());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bytes));
  state.counters["MB"] = static_cast<double>(f.bytes) / 1e6;
}

// The reader alone, without the store's hand-over, favourites and selection.
void BM_CatalogueReader(benchmark::State& state) {
  Fixture& f = fixture(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    Catalogue catalogue;
    CatalogueReader(catalogue, f.strings, f.logger).readFile(f.path());
    benchmark::DoNotOptimize(catalogue.planetAll.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bytes));
}

void BM_LoadData(benchmark::State& state) {
  Fixture& f = fixture(static_cast<int>(state.range(0)));
  for (auto _ : state) f.store->loadData();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bytes));
  state.counters["planets"] = static_cast<double>(f.store->planetAll().size());
}

// The load and the bare pass one after the other in every iteration, so that both meet the same
// machine: the ratio holds even while the load of the machine drifts.
void BM_LoadAgainstBarePass(benchmark::State& state) {
  Fixture& f = fixture(static_cast<int>(state.range(0)));
  using Clock = std::chrono::steady_clock;
  Clock::duration bare{}, load{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    bareExpatPass(f.path());
    const auto t1 = Clock::now();
    f.store->loadData();
    load += Clock::now() - t1;
    bare += t1 - t0;
  }
  const double bareMs =
      std::chrono::duration<double, std::milli>(bare).count() / state.iterations();
  const double loadMs =
      std::chrono::duration<double, std::milli>(load).count() / state.iterations();
  state.counters["bare_ms"] = bareMs;
  state.counters["load_ms"] = loadMs;
  state.counters["ratio"] = loadMs / bareMs;
  state.counters["MB"] = static_cast<double>(f.bytes) / 1e6;
}

void BM_UpdateSelectedWithSearch(benchmark::State& state) {
  // The real download's size.
  static Fixture f(0, kRealCatalogueSystems, kRealCataloguePlanets);
  if (f.store->planetAll().empty()) f.store->loadData();
  f.store->planetListsSelected() = {"Confirmed planets", "Kepler Objects of Interest"};
  filterText = state.range(0) == 0 ? "kepler-1.hd" : "hip 4";
  for (auto _ : state) f.store->updateSelected();
  state.counters["selected"] = static_cast<double>(f.store->planetSelected().size());
  state.counters["planets"] = static_cast<double>(f.store->planetAll().size());
  filterText.clear();
}

BENCHMARK(BM_BareExpatPass)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CatalogueReader)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadData)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAgainstBarePass)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateSelectedWithSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace halvorn::bench

BENCHMARK_MAIN();
