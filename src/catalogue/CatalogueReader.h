#pragma once

#include <string>
#include <string_view>

#include "catalogue/Catalogue.h"

namespace halvorn {

class StringTable;
class Logger;

// Reads catalogue XML into a Catalogue, streaming, without a document tree. Each `system` element
// becomes a System appended to `systemAll`; its objects are finished at the end of the system.
// A document that is not well formed stops the reading at the fault: everything read before it
// stays, the fault is logged as "XML Parse error: <reason>", and the read answers false. Several
// files may be read into the same catalogue one after the other.
class CatalogueReader {
 public:
  CatalogueReader(Catalogue& catalogue, const StringTable& strings, Logger& logger);

  // False when the file cannot be opened or is not well formed.
  bool readFile(const std::string& path);
  bool readBuffer(std::string_view xml);

 private:
  Catalogue& catalogue_;
  const StringTable& strings_;
  Logger& logger_;
};

}  // namespace halvorn
