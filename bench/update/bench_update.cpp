// Storing a downloaded catalogue the size of the real one (about 1 MB gzip, 8 MB XML) against a
// bare zlib inflation of the same bytes, measured in the same run.

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "SyntheticCatalogue.h"
#include "catalogue/CatalogueUpdater.h"
#include "catalogue/GzipFileWriter.h"
#include "catalogue/GzipInflate.h"
#include "catalogue/MemoryEnvironment.h"

namespace {

std::string gzip(const std::string& data) {
  z_stream stream{};
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&stream, data.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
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

void setCounters(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(fixture().xml.size()));
  state.counters["gzip_bytes"] = static_cast<double>(fixture().compressed.size());
  state.counters["xml_bytes"] = static_cast<double>(fixture().xml.size());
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

// The whole store of a download as the updater does it: inflation, reading the catalogue with the
// catalogue reader to check it, and the store in one step.
void BM_UpdaterCheckAndStore(benchmark::State& state) {
  halvorn::MemorySettings settings;
  halvorn::DirectoryFolders folders(fixture().folder.string(), fixture().folder.string());
  halvorn::MemoryStringTable strings;
  halvorn::MemoryLogger logger;
  halvorn::QueueMainThread mainThread;
  halvorn::SystemClock clock;
  halvorn::OfflineHttpClient http;
  halvorn::Environment environment{settings, folders, strings, logger, mainThread, clock, http};
  halvorn::CatalogueUpdater updater(environment, nullptr, {});
  for (auto _ : state) {
    if (!updater.decompressAndWriteToFile(fixture().compressed, "systems.xml")) {
      state.SkipWithError("refused");
    }
  }
  setCounters(state);
}

BENCHMARK(BM_BareZlibInflate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GzipInflate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InflateAndStore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdaterCheckAndStore)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
