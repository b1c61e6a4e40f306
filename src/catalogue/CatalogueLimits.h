#pragma once

#include <cstddef>

namespace halvorn {

// The most a catalogue file may inflate to: eight times the real catalogue's 8 MB of XML. Reading
// text costs up to three times its size again (names are kept with their search keys), so a file of
// this size already takes some 200 MB while it is checked.
inline constexpr std::size_t kMaxInflatedCatalogueBytes = std::size_t{64} * 1024 * 1024;

// How much of one catalogue file the reader takes. A few bytes of XML can ask for much memory (an
// empty <planet/> costs nine bytes and makes an object of about a kilobyte), so the reader counts
// what it makes. The real catalogue (4,100 systems, 9,300 planets and moons besides their stars,
// the largest system a few hundred objects, elements nested at most eight deep, texts of a few
// kilobytes) stays some 20 times below every limit but the size; what they allow stays far below
// what a desktop notices. A file beyond them is read as far as they allow; a download beyond them
// is refused.
struct CatalogueLimits {
  std::size_t bytes = kMaxInflatedCatalogueBytes;
  std::size_t systems = 100'000;
  // Stars, binaries, planets and moons.
  std::size_t objects = 200'000;
  std::size_t objectsPerSystem = 10'000;
  // Elements open inside one system element, the system's own not counted.
  std::size_t depth = 128;
  // The text of one element.
  std::size_t textBytes = 64 * 1024;
  // The text of a name, an identifier, a list and the other short texts, which are copied several
  // times over.
  std::size_t shortTextBytes = 1024;
  // One tag with its name and attributes, a comment or other piece of markup. The parser hands
  // these over only whole and scans one again with every piece of the file that arrives while it
  // is open, so that a long one costs time in its square besides its memory.
  std::size_t markupBytes = 64 * 1024;
};

}  // namespace halvorn
