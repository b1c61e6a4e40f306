// Catalogue XML of any shape must be read without a fault, and what was read must be safe to
// select from and sort. Read in pieces, it must give exactly what it gives read whole: the same
// catalogue, answer, log and left-out text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/CatalogueReader.h"
#include "catalogue/ListFilter.h"
#include "catalogue/ListSelection.h"
#include "catalogue/Planet.h"
#include "support/CatalogueDigest.h"
#include "support/MemoryEnvironment.h"

namespace {

class ListLogger : public halvorn::Logger {
 public:
  void log(const std::string& message) override { messages.push_back(message); }
  std::vector<std::string> messages;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace halvorn;
  static const MemoryStringTable strings = [] {
    MemoryStringTable table;
    table.add("SolarSystem", "Earth", "Erde");
    return table;
  }();
  // Every other input meets limits small enough to be reached, so that the reading stops midway in
  // every way it can.
  CatalogueLimits limits;
  if (size > 1 && data[1] % 2 == 1) {
    const std::size_t tight = 1 + data[1] / 16;
    limits = {.bytes = size / 2 + tight,
              .systems = tight,
              .objects = 2 * tight,
              .objectsPerSystem = tight,
              .depth = tight,
              .textBytes = 4 * tight,
              .shortTextBytes = tight};
  }
  const std::string_view xml(reinterpret_cast<const char*>(data), size);
  ListLogger logger;
  Catalogue catalogue;
  CatalogueReader whole(catalogue, strings, logger, limits, {.most = 1});
  const bool ok = whole.readBuffer(xml);
  {
    // The third byte picks how many pieces, so that cuts fall everywhere.
    ListLogger piecesLogger;
    Catalogue inPieces;
    CatalogueReader reader(
        inPieces, strings, piecesLogger, limits,
        {.most = std::size_t{2} + (size > 2 ? data[2] % 7u : 0u), .leastBytes = 1});
    if (reader.readBuffer(xml) != ok || piecesLogger.messages != logger.messages ||
        reader.leftOut() != whole.leftOut() ||
        test::CatalogueDigest(inPieces).text() != test::CatalogueDigest(catalogue).text()) {
      std::abort();
    }
  }
  // The first byte picks a sort key and a filter, so that every one meets odd catalogues.
  const int choice = size > 0 ? data[0] : 0;
  selectedSearchProperty = choice % kSortKeyCount;
  selectedOrder = (choice / kSortKeyCount) % 2;
  selectedFilter.fill(false);
  selectedFilter[static_cast<std::size_t>(choice % kListFilterCount)] = true;
  filterText = "b.";
  const ListTest test;
  const auto sign = [](int value) { return (value > 0) - (value < 0); };
  for (const CatalogueBody* body : catalogue.planetAll) {
    (void)test.passes(*body);
    if (const auto* planet = dynamic_cast<const Planet*>(body)) (void)planet->isInHabitableZone();
    // The sort needs an ordering: a comparison that is not antisymmetric is a finding.
    const CatalogueBody& first = *catalogue.planetAll.front();
    if (compareBodies(*body, *body) != 0 ||
        sign(compareBodies(*body, first)) != -sign(compareBodies(first, *body))) {
      std::abort();
    }
  }
  return 0;
}
