#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "ReadCatalogue.h"
#include "catalogue/CatalogueArena.h"
#include "catalogue/Planet.h"
#include "catalogue/Star.h"
#include "catalogue/System.h"

namespace halvorn {
namespace {

using test::inSystems;
using test::ReadCatalogue;

// A planet that records when it is destroyed, and whose name needs heap memory of its own.
class CountedPlanet : public Planet {
 public:
  CountedPlanet() { setIdentifier(std::string(100, 'x')); }
  ~CountedPlanet() override {
    if (destroyed != nullptr) destroyed->push_back(number);
  }
  std::vector<int>* destroyed = nullptr;
  int number = 0;
};

TEST(CatalogueArena, ObjectsSpanManyBlocksAndAreEachDestroyedOnceInTheOrderMade) {
  std::vector<int> destroyed;
  // Enough planets for a few blocks beyond the first.
  const int count = static_cast<int>(3 * CatalogueArena::kMinBlockBytes / sizeof(CountedPlanet));
  {
    CatalogueArena arena;
    std::set<const void*> places;
    for (int i = 0; i < count; ++i) {
      CountedPlanet* planet = arena.make<CountedPlanet>();
      ASSERT_EQ(reinterpret_cast<std::uintptr_t>(planet) % alignof(CountedPlanet), 0u);
      planet->destroyed = &destroyed;
      planet->number = i;
      EXPECT_TRUE(places.insert(planet).second);
    }
    EXPECT_GE(arena.blockBytes(), count * sizeof(CountedPlanet));
    EXPECT_TRUE(destroyed.empty());
  }
  ASSERT_EQ(destroyed.size(), static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) EXPECT_EQ(destroyed[i], i);
}

TEST(CatalogueArena, ALoadExpectingItsSizeTakesOneBlockOfAtMostTheLargestSize) {
  CatalogueArena arena;
  arena.expect(10 * CatalogueArena::kMinBlockBytes);
  arena.make<Star>();
  EXPECT_GE(arena.blockBytes(), 10 * CatalogueArena::kMinBlockBytes);
  // Never more than the largest block, whatever is expected.
  CatalogueArena capped;
  capped.expect(std::size_t{1} << 40);
  capped.make<Star>();
  EXPECT_EQ(capped.blockBytes(), CatalogueArena::kMaxBlockBytes);
}

// A load after another takes the memory the one before gave back, whose pages are there already.
TEST(CatalogueArena, ALaterArenaReusesTheBlocksOfOneGone) {
  constexpr std::size_t kBytes = 7 * CatalogueArena::kMinBlockBytes;
  const void* first = nullptr;
  {
    CatalogueArena arena;
    arena.expect(kBytes);
    first = arena.make<Star>();
  }
  CatalogueArena later;
  later.expect(kBytes);
  EXPECT_EQ(later.make<Star>(), first);
  EXPECT_GE(later.blockBytes(), kBytes);
}

// The objects the reader makes live as long as their catalogue, wherever it is moved.
TEST(CatalogueArena, ReadObjectsMoveWithTheirCatalogue) {
  std::string xml;
  for (int i = 0; i < 2000; ++i) {
    xml += "<system><name>S" + std::to_string(i) + "</name><star><name>Star " + std::to_string(i) +
           "</name><planet><name>A planet with a name longer than a short string " +
           std::to_string(i) + "</name><list>Confirmed planets</list></planet></star></system>";
  }
  Catalogue moved;
  {
    ReadCatalogue read(inSystems(xml));
    ASSERT_TRUE(read.ok);
    moved = std::move(read.catalogue);
  }
  ASSERT_EQ(moved.systemAll.size(), 2000u);
  ASSERT_EQ(moved.planetAll.size(), 2000u);
  for (int i : {0, 999, 1999}) {
    const System& system = *moved.systemAll[static_cast<std::size_t>(i)];
    ASSERT_EQ(system.planets().size(), 1u);
    EXPECT_EQ(system.planets()[0]->identifier(),
              "A planet with a name longer than a short string " + std::to_string(i));
    EXPECT_EQ(system.planets()[0]->root(), system.stars().at(0));
    EXPECT_EQ(system.planetarySystemObjects().size(), 2u);
  }
  Catalogue taken(std::move(moved));
  EXPECT_EQ(taken.planetLists.at("Confirmed planets").size(), 2000u);
  EXPECT_EQ(taken.planetLists.at("Confirmed planets").back()->identifier(),
            "A planet with a name longer than a short string 1999");
}

}  // namespace
}  // namespace halvorn
