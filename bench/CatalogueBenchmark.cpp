// The catalogue load against a bare expat pass over the same file in the same run, and the
// selection with search text over a large catalogue.
//
// Two figures of the load: warm, the third and later loads of one process (BM_LoadAgainstBarePass),
// and cold, the first load of a fresh process as every start pays it (BM_ColdLoadAgainstBarePass:
// each iteration starts this program twice, once for a bare pass and once for a load, in turns,
// and each child times only its own pass, on a thread of its own as the start does). Both at 1, 2,
// 4 and 8 times the real catalogue; a size beyond the reader's limits fails its case. The reader
// cuts a large document into pieces read on several threads: beside the wall time, each load
// reports the CPU time of all its threads (load_cpu_ms) and the pieces it joined, and
// BM_CatalogueReaderWhole reads the same file on one thread. BM_HandOver times the main thread's
// share of a load at the real catalogue's size: the one task a load runs there.
#include <benchmark/benchmark.h>
#include <expat.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "SyntheticCatalogue.h"
#include "catalogue/CatalogueReader.h"
#include "catalogue/ListFilter.h"
#include "catalogue/PlanetManager.h"
#include "catalogue/SystemClock.h"
#include "support/MemoryEnvironment.h"

namespace halvorn::bench {
namespace {

// Keeps only what says that the reader left something out.
class QuietLogger : public Logger {
 public:
  void log(const std::string& message) override {
    if (message.find("beyond what this program reads") != std::string::npos) leftOut = message;
  }
  std::string leftOut;
};

std::string self;  // this program, for the cold children

// CPU milliseconds, user and system, that every thread of this process used so far.
double processCpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Runs the hand-over of a load at once when the load runs on the benchmark thread, or when
// `queue.runUntil` runs it there, and times it.
class TimedMainThread : public MainThread {
 public:
  void post(std::function<void()> task) override { queue.post(std::move(task)); }
  void postAndWait(std::function<void()> task) override {
    queue.postAndWait([&] {
      const auto start = std::chrono::steady_clock::now();
      task();
      lastTask = std::chrono::steady_clock::now() - start;
      ++tasks;
    });
  }

  QueueMainThread queue;  // made on the benchmark thread
  std::chrono::steady_clock::duration lastTask{};
  int tasks = 0;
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
  TimedMainThread mainThread;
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

// False, with the case failed, when the catalogue of this size lies beyond the reader's limits.
bool withinLimits(benchmark::State& state, const Fixture& f) {
  if (f.logger.leftOut.empty()) return true;
  state.SkipWithError(("beyond the reader's limits: " + f.logger.leftOut).c_str());
  return false;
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

// A cold child: one bare pass or one load of `path` on a thread of its own, reported on standard
// output as "<milliseconds> <minor page faults> <CPU milliseconds>".
int coldChild(const std::string& mode, const std::string& path) {
  const auto faults = [] {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
  };
  const std::filesystem::path documents = std::filesystem::path(path).parent_path();
  DirectoryFolders folders(documents.string(), documents.string());
  MemorySettings settings;
  MemoryStringTable strings;
  QuietLogger logger;
  QueueMainThread mainThread;
  SystemClock clock;
  OfflineHttpClient http;
  Environment environment{settings, folders, strings, logger, mainThread, clock, http};
  struct Done : NoDelegate {
    void loadPlanetsDone() override { done = true; }
    bool done = false;
  } delegate;
  PlanetManager store(environment, &delegate);
  const long faultsBefore = faults();
  const double cpuBefore = processCpuMs();
  const auto start = std::chrono::steady_clock::now();
  if (mode == "bare") {
    std::thread([&] { bareExpatPass(path); }).join();
  } else {
    store.loadDataInBackground();
    if (!mainThread.runUntil([&] { return delegate.done; }, std::chrono::minutes(2))) return 1;
  }
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("%.3f %ld %.3f\n", ms, faults() - faultsBefore, processCpuMs() - cpuBefore);
  if (!logger.leftOut.empty()) return 3;
  return 0;
}

struct ColdRun {
  double ms = -1;
  long faults = 0;
  double cpuMs = -1;
  int status = -1;
};

ColdRun runColdChild(const char* mode, const std::string& path) {
  ColdRun run;
  int out[2];
  if (pipe(out) != 0) return run;
  const pid_t child = fork();
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    execl(self.c_str(), self.c_str(), "--cold-child", mode, path.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  std::string text;
  char buffer[256];
  for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, got);
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (std::sscanf(text.c_str(), "%lf %ld %lf", &run.ms, &run.faults, &run.cpuMs) != 3) {
    run.ms = -1;
  }
  return run;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

void BM_ColdLoadAgainstBarePass(benchmark::State& state) {
  Fixture& f = fixture(static_cast<int>(state.range(0)));
  std::vector<double> bare, load, faults, loadCpu;
  bool loadFirst = false;
  for (auto _ : state) {
    ColdRun runs[2];
    // In turns, so that neither always meets the machine just after the other.
    for (int k = 0; k < 2; ++k) {
      const bool isLoad = (k == 0) == loadFirst;
      runs[isLoad ? 1 : 0] = runColdChild(isLoad ? "load" : "bare", f.path());
    }
    loadFirst = !loadFirst;
    if (runs[1].status == 3) {
      state.SkipWithError("beyond the reader's limits: the load left part of the file out");
      return;
    }
    if (runs[0].ms < 0 || runs[1].ms < 0 || runs[0].status != 0 || runs[1].status != 0) {
      state.SkipWithError("a cold child failed");
      return;
    }
    bare.push_back(runs[0].ms);
    load.push_back(runs[1].ms);
    faults.push_back(static_cast<double>(runs[1].faults));
    loadCpu.push_back(runs[1].cpuMs);
  }
  state.counters["bare_ms"] = median(bare);
  state.counters["load_ms"] = median(load);
  state.counters["ratio"] = median(load) / median(bare);
  state.counters["faults"] = median(faults);
  state.counters["load_cpu_ms"] = median(loadCpu);
  state.counters["MB"] = static_cast<double>(f.bytes) / 1e6;
}

void BM_BareExpatPass(benchmark::State& state) {
  Fixture& f = fixture(static_cast<int>(state.range(0)));
  for (auto _ : state) bareExpatPass(f.path());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bytes));
  state.counters["MB"] = static_cast<double>(f.bytes) / 1e6;
}

// The reader alone, without the store's hand-over, favourites and selection: in pieces as the
// store reads, and whole on one thread.
void readerCase(benchmark::State& state, CataloguePieces pieces) {
  Fixture& f = fixture(static_cast<int>(state.range(0)));
  std::size_t joined = 0;
  for (auto _ : state) {
    Catalogue catalogue;
    CatalogueReader reader(catalogue, f.strings, f.logger, {}, pieces);
    reader.readFile(f.path());
    joined = reader.piecesJoined();
    benchmark::DoNotOptimize(catalogue.planetAll.data());
  }
  if (!withinLimits(state, f)) return;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bytes));
  state.counters["pieces"] = static_cast<double>(joined);
}
void BM_CatalogueReader(benchmark::State& state) { readerCase(state, {}); }
void BM_CatalogueReaderWhole(benchmark::State& state) { readerCase(state, {.most = 1}); }

void BM_LoadData(benchmark::State& state) {
  Fixture& f = fixture(static_cast<int>(state.range(0)));
  for (auto _ : state) f.store->loadData();
  if (!withinLimits(state, f)) return;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bytes));
  state.counters["planets"] = static_cast<double>(f.store->planetAll().size());
}

// The load and the bare pass one after the other in every iteration, so that both meet the same
// machine: the ratio holds even while the load of the machine drifts.
void BM_LoadAgainstBarePass(benchmark::State& state) {
  Fixture& f = fixture(static_cast<int>(state.range(0)));
  using Clock = std::chrono::steady_clock;
  Clock::duration bare{}, load{};
  double loadCpu = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    bareExpatPass(f.path());
    const auto t1 = Clock::now();
    const double cpu0 = processCpuMs();
    f.store->loadData();
    loadCpu += processCpuMs() - cpu0;
    load += Clock::now() - t1;
    bare += t1 - t0;
  }
  if (!withinLimits(state, f)) return;
  const double bareMs =
      std::chrono::duration<double, std::milli>(bare).count() / state.iterations();
  const double loadMs =
      std::chrono::duration<double, std::milli>(load).count() / state.iterations();
  state.counters["bare_ms"] = bareMs;
  state.counters["load_ms"] = loadMs;
  state.counters["ratio"] = loadMs / bareMs;
  state.counters["load_cpu_ms"] = loadCpu / static_cast<double>(state.iterations());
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

// The load on a thread of its own, as at the start, and the benchmark thread as the main thread:
// the time reported is that of the hand-over task alone, with its median and range over the
// iterations.
void BM_HandOver(benchmark::State& state) {
  Fixture& f = fixture(1);
  f.store->loadData();  // the first catalogue, so that every timed load replaces one
  std::vector<double> ms;
  for (auto _ : state) {
    const int done = f.mainThread.tasks + 1;
    f.store->loadDataInBackground();
    if (!f.mainThread.queue.runUntil([&] { return f.mainThread.tasks == done; },
                                     std::chrono::minutes(1))) {
      state.SkipWithError("the load did not hand over");
      return;
    }
    const std::chrono::duration<double> task = f.mainThread.lastTask;
    state.SetIterationTime(task.count());
    ms.push_back(task.count() * 1e3);
  }
  if (!withinLimits(state, f)) return;
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["min_ms"] = ms.front();
  state.counters["max_ms"] = ms.back();
  state.counters["planets"] = static_cast<double>(f.store->planetAll().size());
  state.counters["selected"] = static_cast<double>(f.store->planetSelected().size());
}

void sizes(benchmark::internal::Benchmark* b) {
  for (int scale : {1, 2, 4, 8}) b->Arg(scale);
}

BENCHMARK(BM_BareExpatPass)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CatalogueReader)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CatalogueReaderWhole)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadData)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAgainstBarePass)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColdLoadAgainstBarePass)->Apply(sizes)->Iterations(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateSelectedWithSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandOver)->UseManualTime()->Iterations(31)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace halvorn::bench

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--cold-child") == 0) {
    return halvorn::bench::coldChild(argv[2], argv[3]);
  }
  halvorn::bench::self = std::filesystem::canonical("/proc/self/exe").string();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
