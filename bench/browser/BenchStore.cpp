/*
 * Writes a generated catalogue into a folder named after the process id, loads it into a store,
 * selects every list found there and builds the browser context over the result; the destructor
 * removes the folder.
 */
#include "BenchStore.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "SyntheticCatalogue.h"

namespace halvorn::bench {

BenchStore::BenchStore() {
  const char* base = std::getenv("TMPDIR");
  documents = std::filesystem::path(base != nullptr ? base : "/tmp") /
              ("halvorn-bench-browser-" + std::to_string(::getpid()));
  std::filesystem::create_directories(documents);
  // The temporary stream closes at the end of this statement, so the file is written out before
  // loadData reads it.
  std::ofstream(documents / "systems.xml", std::ios::binary)
      << makeSyntheticCatalogue(kRealCatalogueSystems, kRealCataloguePlanets);
  folders = std::make_unique<DirectoryFolders>(documents.string(), documents.string());
  environment = std::make_unique<Environment>(
      Environment{settings, *folders, strings, logger, mainThread, clock, http});
  store = std::make_unique<PlanetManager>(*environment, nullptr);
  store->loadData();
  store->planetListsSelected().clear();
  for (const auto& [name, members] : store->planetLists())
    store->planetListsSelected().push_back(name);
  context = std::make_unique<BrowserContext>(*store, format, clock, links);
}

BenchStore::~BenchStore() {
  // The error_code overload reports a failed removal here instead of throwing out of the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(documents, ignored);
}

}  // namespace halvorn::bench
