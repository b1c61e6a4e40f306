// Storing a downloaded catalogue the size of the real one (about 1 MB gzip, 8 MB XML) against a
// bare zlib inflation of the same bytes, measured in the same run; the time the main thread is
// busy with one download, with the store on the main thread (as it was) against the store on the
// updater's worker (as it is), which is what the user feels as a frozen window; and the peak memory
// of checking and storing a download, the real catalogue's size against the largest documents the
// reader's limits accept and against hostile ones.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "SyntheticCatalogue.h"
#include "catalogue/CatalogueLimits.h"
#include "catalogue/CatalogueUpdater.h"
#include "catalogue/GzipFileWriter.h"
#include "catalogue/GzipInflate.h"
#include "catalogue/SystemClock.h"
#include "support/Deflate.h"
#include "support/MemoryEnvironment.h"

namespace {

std::string gzip(const std::string& data) {
  return halvorn::test::deflateBytes(data, 15 + 16, Z_BEST_COMPRESSION, 9);
}

struct Fixture {
  // About 8 MB of XML, 1.4 MB gzip: the size of the real catalogue.
  std::string xml = halvorn::bench::makeSyntheticCatalogue(4400, 6600);
  std::string compressed = gzip(xml);
  std::filesystem::path folder = [] {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "halvorn-bench-XXXXXX").string();
    return std::filesystem::path(mkdtemp(pattern.data()));
  }();
  ~Fixture() { std::filesystem::remove_all(folder); }
};

Fixture& fixture() {
  static Fixture shared;
  return shared;
}

void setSizeCounters(benchmark::State& state) {
  state.counters["gzip_bytes"] = static_cast<double>(fixture().compressed.size());
  state.counters["xml_bytes"] = static_cast<double>(fixture().xml.size());
}

void setCounters(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(fixture().xml.size()));
  setSizeCounters(state);
}

// Baseline: zlib alone, in one call, into a new buffer of exactly the right size (the least any
// inflation that hands back its result must do).
void BM_BareZlibInflate(benchmark::State& state) {
  const std::string& compressed = fixture().compressed;
  for (auto _ : state) {
    std::string out(fixture().xml.size(), '\0');
    z_stream stream{};
    inflateInit2(&stream, 15 + 32);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    if (inflate(&stream, Z_FINISH) != Z_STREAM_END) state.SkipWithError("inflate failed");
    inflateEnd(&stream);
    benchmark::DoNotOptimize(out);
  }
  setCounters(state);
}

void BM_GzipInflate(benchmark::State& state) {
  for (auto _ : state) {
    auto inflated = halvorn::gzipInflate(fixture().compressed);
    if (!inflated || inflated->size() != fixture().xml.size()) state.SkipWithError("wrong size");
    benchmark::DoNotOptimize(inflated);
  }
  setCounters(state);
}

// Inflation and the store in one step: temporary file, flush to the disk, rename.
void BM_InflateAndStore(benchmark::State& state) {
  const auto target = fixture().folder / "systems.xml";
  for (auto _ : state) {
    const auto result = halvorn::decompressAndWriteToFile(fixture().compressed, target, nullptr);
    if (!result.ok()) state.SkipWithError(result.error.c_str());
  }
  setCounters(state);
}

// An updater over an environment of its own that stores into the fixture's folder; without a
// network unless the benchmark gives its own main thread and client.
template <typename Main = halvorn::QueueMainThread, typename Http = halvorn::OfflineHttpClient>
struct UpdaterSurroundings {
  explicit UpdaterSurroundings(halvorn::CatalogueUpdateConfig config = {})
      : updater{environment, nullptr, std::move(config)} {}

  halvorn::MemorySettings settings;
  halvorn::DirectoryFolders folders{fixture().folder.string(), fixture().folder.string()};
  halvorn::MemoryStringTable strings;
  halvorn::MemoryLogger logger;
  Main mainThread;
  halvorn::SystemClock clock;
  Http http;
  halvorn::Environment environment{settings, folders, strings, logger, mainThread, clock, http};
  halvorn::CatalogueUpdater updater;
};

// The whole store of a download as the updater does it: inflation, reading the catalogue with the
// catalogue reader to check it, and the store in one step.
void BM_UpdaterCheckAndStore(benchmark::State& state) {
  UpdaterSurroundings<> bench;
  for (auto _ : state) {
    if (!bench.updater.decompressAndWriteToFile(fixture().compressed, "systems.xml")) {
      state.SkipWithError("refused");
    }
  }
  setCounters(state);
}

using BenchClock = std::chrono::steady_clock;

// The main thread of the benchmark: every task it runs adds to the busy time.
class TimedMainThread : public halvorn::MainThread {
 public:
  void post(std::function<void()> task) override {
    queue.post([this, task = std::move(task)] { timed(task); });
  }
  void postAndWait(std::function<void()> task) override {
    queue.postAndWait([this, task = std::move(task)] { timed(task); });
  }
  void timed(const std::function<void()>& task) {
    const auto start = BenchClock::now();
    task();
    busy += BenchClock::now() - start;
  }
  halvorn::QueueMainThread queue;
  BenchClock::duration busy{};
};

// Hands back whatever the benchmark answers, on the benchmark's own thread.
class AnsweringHttpClient : public halvorn::HttpClient {
 public:
  void get(const std::string& url, std::chrono::milliseconds,
           std::function<void(halvorn::HttpResponse)> done) override {
    const std::string body = url.ends_with("databases.xml")
                                 ? std::string(
                                       "<databases><database><name>systems</name><hash>"
                                       "new</hash></database></databases>")
                                 : fixture().compressed;
    pending = [done = std::move(done), body] { done(halvorn::HttpResponse{200, body, {}}); };
  }
  std::function<void()> pending;
};

// The updater asks the benchmark, which answers; its main thread times what it runs.
struct UpdaterBench : UpdaterSurroundings<TimedMainThread, AnsweringHttpClient> {
  UpdaterBench() : UpdaterSurroundings({"http://127.0.0.1:9"}) {}
};

// Before: the main thread inflates, checks and writes the file itself, then stores the hash.
void BM_MainThreadBusyStoreOnMainThread(benchmark::State& state) {
  UpdaterBench bench;
  for (auto _ : state) {
    const auto start = BenchClock::now();
    if (!bench.updater.decompressAndWriteToFile(fixture().compressed, "systems.xml")) {
      state.SkipWithError("refused");
    }
    bench.settings.setString("hash_systems", "new");
    bench.settings.synchronize();
    state.SetIterationTime(std::chrono::duration<double>(BenchClock::now() - start).count());
  }
  setSizeCounters(state);
}

// After: the main thread only hands the download to the worker and later stores the hash; the
// wait for the worker in between is not busy time. The wall time of the whole store is shown too.
void BM_MainThreadBusyStoreOnWorker(benchmark::State& state) {
  UpdaterBench bench;
  double wallSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    bench.settings.remove("hash_systems");
    bench.updater.checkForUpdates();
    bench.http.pending();
    bench.mainThread.queue.runPending();
    bench.updater.startDownloadingUpdates();
    bench.mainThread.busy = {};
    state.ResumeTiming();

    const auto start = BenchClock::now();
    bench.mainThread.timed(bench.http.pending);
    if (!bench.mainThread.queue.runUntil(
            [&] { return !bench.updater.isStoring(halvorn::CatalogueFile::systems); })) {
      state.SkipWithError("the store never ended");
    }
    bench.mainThread.queue.runPending();
    wallSeconds += std::chrono::duration<double>(BenchClock::now() - start).count();
    if (bench.settings.stringForKey("hash_systems") != "new") state.SkipWithError("not stored");
    state.SetIterationTime(std::chrono::duration<double>(bench.mainThread.busy).count());
  }
  setSizeCounters(state);
  state.counters["store_wall_ms"] =
      benchmark::Counter(wallSeconds * 1000 / static_cast<double>(state.iterations()));
}

// Peak resident memory of a child process that runs `work`, over that of a child that runs
// nothing, so that what the benchmark process holds already does not count.
double peakResidentBytes(const std::function<void()>& work) {
  const auto peakOf = [](const std::function<void()>& run) {
    const pid_t child = fork();
    if (child == 0) {
      run();
      _exit(0);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child) return 0.0;
    return static_cast<double>(usage.ru_maxrss) * 1024;
  };
  return peakOf(work) - peakOf([] {});
}

struct Download {
  std::string compressed;
  std::size_t xmlBytes;
};

Download downloadOf(const std::string& xml) { return {gzip(xml), xml.size()}; }

std::string systemsOfEmptyPlanets(std::size_t systems, std::size_t planetsEach) {
  std::string xml = "<systems>";
  for (std::size_t i = 0; i < systems; ++i) {
    xml += "<system><name>S" + std::to_string(i) + "</name>";
    for (std::size_t j = 0; j < planetsEach; ++j) xml += "<planet/>";
    xml += "</system>";
  }
  return xml + "</systems>";
}

// The most text the limits let through, in the form that costs most: names as long as a name may
// be (each is kept in the names, the search text and the first one as the identifier too), as many
// as fit in the largest file, 64 to a planet.
std::string planetsFullOfLongNames() {
  const halvorn::CatalogueLimits limits;
  const std::string name(limits.shortTextBytes - 8, 'n');
  std::string xml = "<systems><system><name>Long</name>";
  xml.reserve(limits.bytes);
  for (std::size_t i = 0; xml.size() + 80 * (name.size() + 30) < limits.bytes; ++i) {
    xml += "<planet>";
    for (int j = 0; j < 64; ++j) xml += "<name>" + std::to_string(i * 64 + j) + name + "</name>";
    xml += "</planet>";
  }
  return xml + "</system></systems>";
}

// The check and the store of one download as the updater does it, in a child process.
void measureCheck(benchmark::State& state, const Download& download) {
  double peak = 0;
  bool stored = false;
  for (auto _ : state) {
    peak = peakResidentBytes([&download] {
      UpdaterSurroundings<> bench;
      const bool ok = bench.updater.decompressAndWriteToFile(download.compressed, "peak.xml");
      std::fprintf(stderr, "%s\n", ok ? "stored" : bench.logger.messages().front().c_str());
    });
    stored = std::filesystem::exists(fixture().folder / "peak.xml");
    std::filesystem::remove(fixture().folder / "peak.xml");
  }
  state.counters["peak_MB"] = peak / 1e6;
  state.counters["xml_MB"] = static_cast<double>(download.xmlBytes) / 1e6;
  state.counters["gzip_MB"] = static_cast<double>(download.compressed.size()) / 1e6;
  state.counters["peak_per_xml_byte"] = peak / static_cast<double>(download.xmlBytes);
  state.counters["stored"] = stored ? 1 : 0;
}

// Baseline: a download the size of the real catalogue.
void BM_CheckPeakMemoryRealSize(benchmark::State& state) {
  measureCheck(state, {fixture().compressed, fixture().xml.size()});
}

// The most objects the limits accept: empty planets, as many as a system and a file may hold.
void BM_CheckPeakMemoryMostObjects(benchmark::State& state) {
  const halvorn::CatalogueLimits limits;
  static const Download download = downloadOf(
      systemsOfEmptyPlanets(limits.objects / limits.objectsPerSystem, limits.objectsPerSystem));
  measureCheck(state, download);
}

void BM_CheckPeakMemoryMostText(benchmark::State& state) {
  static const Download download = downloadOf(planetsFullOfLongNames());
  measureCheck(state, download);
}

// Refused: 1.4 million empty planets in 25 kB of gzip.
void BM_CheckPeakMemoryEmptyPlanetFlood(benchmark::State& state) {
  static const Download download = downloadOf(systemsOfEmptyPlanets(1, 1'400'000));
  measureCheck(state, download);
}

// Refused: the real-size download cut in half.
void BM_CheckPeakMemoryTruncatedGzip(benchmark::State& state) {
  const std::string& whole = fixture().compressed;
  static const Download download{whole.substr(0, whole.size() / 2), fixture().xml.size()};
  measureCheck(state, download);
}

BENCHMARK(BM_CheckPeakMemoryRealSize)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckPeakMemoryMostObjects)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckPeakMemoryMostText)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckPeakMemoryEmptyPlanetFlood)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckPeakMemoryTruncatedGzip)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_BareZlibInflate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GzipInflate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InflateAndStore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdaterCheckAndStore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainThreadBusyStoreOnMainThread)->UseManualTime()->Unit(benchmark::kMillisecond);
// The busy time is so small against the wall time of a store that the usual run, until the timed
// total is long enough, would take hours: a fixed count of downloads instead.
BENCHMARK(BM_MainThreadBusyStoreOnWorker)
    ->UseManualTime()
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
