#pragma once

#include <QCoreApplication>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "catalogue/ListFilter.h"
#include "catalogue/PlanetManager.h"
#include "catalogue/UpdateTestSupport.h"
#include "platform/QtMainThread.h"
#include "support/MemoryEnvironment.h"
#include "support/RecordingHttpClient.h"
#include "support/TestHome.h"

namespace halvorn::test {

// The catalogue store of the application over a small catalogue of the test's, in documents and
// bundle folders of the running test's own. Like the application's store it answers on the Qt
// event loop; it asks a data server of 127.0.0.1 for its updates, through a client that keeps
// every request until the test answers it. Its loads run when the test says: a delegate given
// startLoad() only asks for one, and runAskedLoad() runs it.
class FixtureStore {
 public:
  FixtureStore(const std::string& catalogueXml, Settings& settings)
      : catalogueXml_(catalogueXml), settings_(settings) {
    std::filesystem::create_directories(root_ / "bundle");
    std::ofstream(root_ / "bundle" / "systems.xml") << catalogueXml;
  }
  // The list filter is the process's: the next test finds it as after a load.
  ~FixtureStore() { resetListFilter(); }
  FixtureStore(const FixtureStore&) = delete;
  FixtureStore& operator=(const FixtureStore&) = delete;

  // Reads the catalogue and hands it over on the calling main thread at once, ending with the
  // delegate's loadPlanetsDone.
  void load() { store.loadData(); }
  // How a delegate begins a load here: it asks for one.
  std::function<void()> startLoad() {
    return [this] { ++loadsAsked; };
  }
  // Runs the load the delegate is waiting for and what the delegate posted when it ended; false
  // when every load it asked for has run.
  bool runAskedLoad() {
    if (loadsRun == loadsAsked) return false;
    ++loadsRun;
    load();
    QCoreApplication::processEvents();
    return true;
  }

  // The data server offers a new main catalogue of that size: the answer to the update check
  // under way, or to one made now as at the next activation. The delegate hears it before this
  // returns.
  void offerUpdate(long kilobytes) {
    if (!network_.hasRequest("databases.xml")) store.checkForUpdates();
    network_.succeed("databases.xml",
                     update::makeIndex({{"systems", "offer-" + std::to_string(++offers_),
                                         std::to_string(kilobytes * 1000)}}));
    QCoreApplication::processEvents();
  }
  // The test's catalogue compressed, as the data server sends a download.
  std::string compressedCatalogue() const { return update::compress(catalogueXml_); }

  RecordingHttpClient& network() { return network_; }
  const RecordingHttpClient& network() const { return network_; }

  int loadsAsked = 0;
  int loadsRun = 0;

 private:
  std::string catalogueXml_;
  Settings& settings_;
  DataServerVariable server_{"http://127.0.0.1:9"};
  std::filesystem::path root_ = freshTestFolder("fixture-store");
  DirectoryFolders folders_{(root_ / "Documents").string(), (root_ / "bundle").string()};
  MemoryStringTable strings_;
  MemoryLogger logger_;
  QtMainThread mainThread_;
  FixedClock clock_{std::chrono::system_clock::time_point{}};
  RecordingHttpClient network_;
  Environment environment_{settings_, folders_, strings_, logger_, mainThread_, clock_, network_};
  int offers_ = 0;

 public:
  PlanetManager store{environment_, nullptr};
};

}  // namespace halvorn::test
