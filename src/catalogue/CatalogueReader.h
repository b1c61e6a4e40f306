#pragma once

#include <string>
#include <string_view>

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueLimits.h"

namespace halvorn {

class StringTable;
class Logger;

// Reads catalogue XML into a Catalogue, streaming, without a document tree. Each `system` element
// becomes a System appended to `systemAll`; its objects are finished at the end of the system.
// A document that is not well formed stops the reading at the fault: everything read before it
// stays, the fault is logged as "XML Parse error: <reason>", and the read answers false. Several
// files may be read into the same catalogue one after the other, each within the limits.
//
// What lies beyond the limits is left out as if it were not there: systems and objects beyond their
// counts and elements beyond the depth with everything inside them, text beyond its length, and
// the rest of a file beyond its size (the system open there is not finished). The read then logs
// what it left out, and `leftOut` tells it.
class CatalogueReader {
 public:
  CatalogueReader(Catalogue& catalogue, const StringTable& strings, Logger& logger,
                  CatalogueLimits limits = {});

  // False when the file cannot be opened or is not well formed (as far as it was read).
  bool readFile(const std::string& path);
  bool readBuffer(std::string_view xml);

  // What the last read left out to stay within the limits ("more than 100000 systems, ..."), or
  // empty text when it read everything.
  const std::string& leftOut() const { return leftOut_; }

 private:
  void reportLeftOut(const std::string& what);
  void expectObjectsOf(std::size_t documentBytes);

  Catalogue& catalogue_;
  const StringTable& strings_;
  Logger& logger_;
  CatalogueLimits limits_;
  std::string leftOut_;
};

}  // namespace halvorn
