/*
 * Sets up tests that run against a store filled from a small bundled catalogue. StoreTest passes
 * its recording delegate to the surroundings' constructor and copies the bundle's systems.xml into
 * place. A test then calls load() and looks at store_ through the helpers, while the delegate
 * counts the finished loads and notes the thread they were reported on.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "catalogue/CatalogueBody.h"
#include "catalogue/PlanetManager.h"
#include "support/MemoryEnvironment.h"
#include "support/StoreSurroundings.h"

namespace halvorn::test {

class RecordingDelegate : public CatalogueDelegate {
 public:
  void loadPlanetsDone() override {
    ++loads;
    // Once a load is reported from another thread the flag stays false, whatever thread later
    // loads come on.
    onMainThread = onMainThread && std::this_thread::get_id() == mainThread;
  }
  void updateAvailable(long) override {}
  void noUpdateAvailable() override {}
  void noStatDataAvailable() override {}
  void downloadFailed() override {}
  void loadPlanets() override {}

  std::atomic<int> loads{0};
  bool onMainThread = true;
  // Taken when the delegate is constructed, so the fixture has to be built on the thread that
  // counts as the main one.
  std::thread::id mainThread = std::this_thread::get_id();
};

inline std::string fileText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

inline void writeText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Comes before the store among StoreTest's bases, so the store is built with it.
struct RecordingDelegateMember {
  // Bases are constructed in the order they are declared and destroyed in reverse, so the pointer
  // given to StoreSurroundingsTest refers to a live delegate for that base's whole lifetime.
  RecordingDelegate delegate_;
};

// A store whose bundle holds the small test catalogue of tests/data/catalogue/bundle.
class StoreTest : protected RecordingDelegateMember, public StoreSurroundingsTest {
 protected:
  StoreTest()
      : StoreSurroundingsTest("store", std::chrono::system_clock::time_point{}, &delegate_) {
    copyBundleCatalogue(std::filesystem::path(HALVORN_TEST_DATA_DIR) /
                        "catalogue/bundle/systems.xml");
  }

  void load() { store_->loadData(); }

  // The identifiers of a selection, in order.
  static std::vector<std::string> identifiers(const std::vector<CatalogueBody*>& bodies) {
    std::vector<std::string> names;
    for (const CatalogueBody* body : bodies) names.push_back(body->identifier());
    return names;
  }
  // Drops order and duplicates, for selections where just membership matters.
  static std::set<std::string> identifierSet(const std::vector<CatalogueBody*>& bodies) {
    const auto names = identifiers(bodies);
    return {names.begin(), names.end()};
  }
  // Returns the first match and throws on an unknown identifier, so a misspelt name ends the test
  // with that name in the message.
  CatalogueBody& body(const std::string& identifier) {
    for (CatalogueBody* candidate : store_->planetAll()) {
      if (candidate->identifier() == identifier) return *candidate;
    }
    throw std::runtime_error("no body " + identifier);
  }
  void selectAllLists() {
    store_->planetListsSelected() = {"Solar System", "Confirmed planets",
                                     "Kepler Objects of Interest"};
  }
};

}  // namespace halvorn::test
