#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "catalogue/CatalogueBody.h"
#include "catalogue/Planet.h"
#include "catalogue/PlanetManager.h"
#include "support/MemoryEnvironment.h"
#include "support/TestHome.h"

namespace halvorn::test {

// A store in memory surroundings, over documents and bundle folders of its own below the
// temporary home. The bundle folder exists and is empty until the fixture puts a catalogue there.
class StoreSurroundingsTest : public testing::Test {
 protected:
  StoreSurroundingsTest(const std::string& rootName, std::chrono::system_clock::time_point now,
                        CatalogueDelegate* delegate = nullptr)
      : root_(nextRoot(rootName)),
        clock_(now),
        store_(std::make_unique<PlanetManager>(environment_, delegate)) {
    std::filesystem::create_directories(bundle_);
  }

  void writeBundleCatalogue(const std::string& xml) {
    std::ofstream(bundle_ / "systems.xml") << xml;
  }
  void copyBundleCatalogue(const std::filesystem::path& file) {
    std::filesystem::copy_file(file, bundle_ / "systems.xml");
  }
  // Loads the catalogue and hands it over, as the main thread would.
  void loadAndHandOver() {
    store_->loadData();
    mainThread_.runPending();
  }

  Planet& planet(const std::string& identifier) {
    for (CatalogueBody* body : store_->planetAll()) {
      if (body->identifier() == identifier && body->isPlanet()) return static_cast<Planet&>(*body);
    }
    throw std::runtime_error("no planet " + identifier);
  }

  static std::filesystem::path nextRoot(const std::string& name) {
    static int counter = 0;
    return temporaryHome() / (name + "-" + std::to_string(++counter));
  }

  std::filesystem::path root_;
  std::filesystem::path documents_ = root_ / "Documents";
  std::filesystem::path bundle_ = root_ / "bundle";
  MemorySettings settings_;
  DirectoryFolders folders_{documents_.string(), bundle_.string()};
  MemoryStringTable strings_;
  MemoryLogger logger_;
  QueueMainThread mainThread_;
  FixedClock clock_;
  OfflineHttpClient http_;
  Environment environment_{settings_, folders_, strings_, logger_, mainThread_, clock_, http_};
  std::unique_ptr<PlanetManager> store_;
};

}  // namespace halvorn::test
