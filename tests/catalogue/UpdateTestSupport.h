/*
 * Helpers that let an update test read and write files, build an index or a compressed payload in
 * memory, and see what the store told its delegate. The index is put together from plain records,
 * and the recorder keeps the calls in the order they arrive, so a test can compare a whole
 * sequence at once. The functions are inline so that more than one test source can include the
 * header.
 */
#pragma once


#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/Deflate.h"
#include "catalogue/CatalogueDelegate.h"
#include "catalogue/Environment.h"

// Shared by the update tests of the core and of the platform.

namespace halvorn::test::update {

inline std::filesystem::path updateDataDir() {
  return std::filesystem::path(HALVORN_TEST_DATA_DIR) / "update";
}

inline std::string readBytes(const std::filesystem::path& path) {
  // A path that cannot be opened gives an empty string, not an error, so a missing fixture first
  // shows up in whatever consumes the bytes.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline void writeBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Deflates with a gzip (windowBits 31) or zlib (15) wrapper.
inline std::string compress(std::string_view data, int windowBits = 15 + 16) {
  return deflateBytes(data, windowBits);
}

// An index of the given records (name, hash, sizecompressed).
struct IndexRecord {
  std::string name;
  std::string hash;
  std::string sizeCompressed;
};
inline std::string makeIndex(const std::vector<IndexRecord>& records) {
  std::string xml = "<?xml version=\"1.0\"?>\n<databases>\n";
  for (const auto& record : records) {
    // The fields go in unescaped, so a record must hold text that is valid inside an XML element.
    xml += "<database><name>" + record.name + "</name><hash>" + record.hash +
           "</hash><sizecompressed>" + record.sizeCompressed + "</sizecompressed></database>\n";
  }
  return xml + "</databases>\n";
}

// Writes down every answer of the store to the delegate.
class UpdateAnswerRecorder : public CatalogueDelegate {
 public:
  void loadPlanetsDone() override { events.push_back("loadPlanetsDone"); }
  void updateAvailable(long kilobytes) override {
    events.push_back("updateAvailable");
    offeredKilobytes = kilobytes;
  }
  void noUpdateAvailable() override { events.push_back("noUpdateAvailable"); }
  void noStatDataAvailable() override { events.push_back("noStatDataAvailable"); }
  void downloadFailed() override { events.push_back("downloadFailed"); }
  void loadPlanets() override { events.push_back("loadPlanets"); }

  std::vector<std::string> events;
  // Stays -1 until an offer arrives; a later offer overwrites it.
  long offeredKilobytes = -1;
};

}  // namespace halvorn::test::update
