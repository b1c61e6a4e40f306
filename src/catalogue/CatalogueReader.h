#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueLimits.h"
#include "catalogue/RegularFile.h"

namespace halvorn {

class StringTable;
class Logger;

// How many pieces a document is cut into at most, each read on a thread of its own, and the least
// bytes of one piece: below that a thread costs more than it saves.
struct CataloguePieces {
  static std::size_t defaultMost();
  std::size_t most = defaultMost();
  std::size_t leastBytes = std::size_t{1} << 20;
};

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
//
// A large document is read on several threads: it is cut before system elements where no system is
// open, each piece is read into a catalogue of its own, and the pieces are
// joined in document order. The result is the one a single reading gives; whenever that cannot be
// shown (a fault anywhere, a document type declaration, another encoding than UTF-8, a limit on
// systems or objects reached over the whole), the document is read again on one thread.
class CatalogueReader {
 public:
  CatalogueReader(Catalogue& catalogue, const StringTable& strings, Logger& logger,
                  CatalogueLimits limits = {}, CataloguePieces pieces = {});

  // False when the file cannot be opened, is no regular file or is not well formed (as far as it
  // was read). A file that cannot be opened is logged as "Cannot open catalogue file <path>", with
  // the reason where there is one.
  bool readFile(const std::string& path);
  // The same for a file already opened from `path`, or one that could not be.
  bool readFile(RegularFile file, const std::string& path);
  bool readBuffer(std::string_view xml);

  // What the last read left out to stay within the limits ("more than 100000 systems, ..."), or
  // empty text when it read everything.
  const std::string& leftOut() const { return leftOut_; }
  // How many pieces the last read joined: 1 when it read the document whole.
  std::size_t piecesJoined() const { return piecesJoined_; }

 private:
  void reportLeftOut(const std::string& what);
  void expectObjectsOf(std::size_t documentBytes);
  bool readWhole(std::string_view xml, bool cut);
  bool readInPieces(std::string_view xml, bool cut);

  Catalogue& catalogue_;
  const StringTable& strings_;
  Logger& logger_;
  CatalogueLimits limits_;
  CataloguePieces pieces_;
  // The string table is asked from one piece at a time.
  std::mutex translating_;
  std::string leftOut_;
  std::size_t piecesJoined_ = 1;
};

}  // namespace halvorn
