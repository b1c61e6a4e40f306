#pragma once

#include <string>

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueReader.h"
#include "support/MemoryEnvironment.h"

namespace halvorn::test {

// A catalogue read from XML text, with the log and the string table of the reading.
struct ReadCatalogue {
  explicit ReadCatalogue(const std::string& xml, const MemoryStringTable& strings = {}) {
    ok = CatalogueReader(catalogue, strings, logger).readBuffer(xml);
  }
  System& system(std::size_t index = 0) { return *catalogue.systemAll.at(index); }

  Catalogue catalogue;
  MemoryLogger logger;
  bool ok = false;
};

inline std::string inSystems(const std::string& body) { return "<systems>" + body + "</systems>"; }

}  // namespace halvorn::test
