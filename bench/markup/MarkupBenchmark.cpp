// The catalogue reader over files whose tags are long, each against a bare expat pass over the
// same bytes in the same iteration: a file of tags within the reader's limits reads in about the
// time of the bare pass, and one tag far beyond them ends the reading at once.
#include <benchmark/benchmark.h>
#include <expat.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueLimits.h"
#include "catalogue/CatalogueReader.h"
#include "support/MemoryEnvironment.h"

namespace {

using namespace halvorn;

class QuietLogger : public Logger {
 public:
  void log(const std::string&) override {}
};

constexpr std::size_t kMiB = 1024 * 1024;

struct MarkupFile {
  std::string path;
  std::size_t bytes = 0;
};

// Planets whose every mass carries an attribute of `attributeBytes`, `totalBytes` in all.
std::filesystem::path benchFolder() {
  return std::filesystem::temp_directory_path() / "halvorn-bench-markup";
}

MarkupFile writeFile(const std::string& name, std::size_t attributeBytes, std::size_t totalBytes) {
  const auto folder = benchFolder();
  std::filesystem::create_directories(folder);
  MarkupFile file{(folder / name).string(), 0};
  std::ofstream out(file.path, std::ios::binary | std::ios::trunc);
  const std::string value(attributeBytes, '1');
  std::string xml = "<systems><system><name>Long</name>";
  const std::string planet =
      "<planet><name>P</name><mass errorminus=\"" + value + "\">1.0</mass></planet>";
  while (xml.size() + planet.size() + 32 < totalBytes) xml += planet;
  xml += "</system></systems>\n";
  out << xml;
  file.bytes = xml.size();
  return file;
}

const MarkupFile& withinLimits() {
  // Tags just inside the limit on markup, 16 MiB of them.
  static const MarkupFile file =
      writeFile("within.xml", CatalogueLimits{}.markupBytes - 256, 16 * kMiB);
  return file;
}

const MarkupFile& oneLongAttribute() {
  // The size of the fault as it was found: one attribute of 50 MB in a file of 52 MB.
  static const MarkupFile file = writeFile("beyond.xml", 50'000'000, 52'000'000);
  return file;
}

// Expat with handlers that do nothing, fed from the file in the reader's pieces, or in one call.
void bareExpatPass(const std::string& path, bool whole) {
  XML_Parser parser = XML_ParserCreate(nullptr);
  XML_SetElementHandler(
      parser, [](void*, const XML_Char*, const XML_Char**) {}, [](void*, const XML_Char*) {});
  XML_SetCharacterDataHandler(parser, [](void*, const XML_Char*, int) {});
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (whole) {
    std::string bytes(std::filesystem::file_size(path), '\0');
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), 1);
  } else {
    for (;;) {
      void* buffer = XML_GetBuffer(parser, 1 << 16);
      const std::size_t got = std::fread(buffer, 1, 1 << 16, file);
      if (XML_ParseBuffer(parser, static_cast<int>(got), got == 0) == XML_STATUS_ERROR || got == 0)
        break;
    }
  }
  std::fclose(file);
  XML_ParserFree(parser);
}

// Arg 0: tags within the limits, the bare pass in the reader's pieces. Arg 1: one tag of 50 MB,
// the bare pass in one call (in pieces it would scan the open tag again with each one).
void BM_ReaderAgainstBarePass(benchmark::State& state) {
  const bool beyond = state.range(0) == 1;
  const MarkupFile& file = beyond ? oneLongAttribute() : withinLimits();
  const MemoryStringTable strings;
  QuietLogger logger;
  using Clock = std::chrono::steady_clock;
  Clock::duration bare{}, reader{};
  std::size_t planets = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    bareExpatPass(file.path, beyond);
    const auto t1 = Clock::now();
    Catalogue catalogue;
    CatalogueReader(catalogue, strings, logger).readFile(file.path);
    reader += Clock::now() - t1;
    bare += t1 - t0;
    planets = catalogue.planetAll.size();
  }
  const double bareMs =
      std::chrono::duration<double, std::milli>(bare).count() / state.iterations();
  const double readerMs =
      std::chrono::duration<double, std::milli>(reader).count() / state.iterations();
  state.counters["bare_ms"] = bareMs;
  state.counters["reader_ms"] = readerMs;
  state.counters["ratio"] = readerMs / bareMs;
  state.counters["MB"] = static_cast<double>(file.bytes) / 1e6;
  state.counters["planets"] = static_cast<double>(planets);
}

BENCHMARK(BM_ReaderAgainstBarePass)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The files are some 70 MB: none is left behind.
  std::error_code ignored;
  std::filesystem::remove_all(benchFolder(), ignored);
  return 0;
}
