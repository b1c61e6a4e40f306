#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/ListFilter.h"

// The tests and the order of the planet list, driven by the list-filter state (ListFilter.h).

namespace halvorn {

class CatalogueBody;
class SearchIndex;

// The list test with the search text prepared once, for testing many bodies in a row.
class ListTest {
 public:
  // Takes the list-filter state as it is now. With an index, the search text is looked up once
  // for all the bodies the index holds.
  explicit ListTest(const SearchIndex* index = nullptr);
  // The same with the state given, on any thread.
  ListTest(const ListFilterState& state, const SearchIndex* index);
  bool passes(const CatalogueBody& body) const;

  bool passesSearch(const CatalogueBody& body) const;
  bool passesSortKeyPresence(const CatalogueBody& body) const;
  bool passesFilters(const CatalogueBody& body) const;

 private:
  std::vector<std::string> foldedParts_;
  const SearchIndex* index_ = nullptr;
  std::vector<char> matched_;
  bool searching_ = false;
  int sortKey_ = kSortKeyAfterLoad;
  std::array<bool, kListFilterCount> filters_{};
};

// −1, 0 or +1 by the current sort key and order; a moon compares as its planet.
int compareBodies(const CatalogueBody& body, const CatalogueBody& other);
// Sorts stably by compareBodies under the sort key and order of `state`.
void sortBodies(std::vector<CatalogueBody*>& bodies, const ListFilterState& state);

// Texts compared character by character, except that runs of digits compare by their numeric
// value ("2.10" follows "2.9").
int compareNumerically(std::string_view a, std::string_view b);
// Appends a key whose bytes, compared as unsigned bytes from the start (a prefix first), order
// texts exactly as compareNumerically does, so that a sort can compare keys with memcmp.
void appendNumericOrderKey(std::string& key, std::string_view text);

}  // namespace halvorn
