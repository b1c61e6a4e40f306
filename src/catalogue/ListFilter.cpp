/*
 * Holds the process-wide list-filter variables and turns sort keys and filters into their English
 * texts. The variables start out in the state that resetListFilter restores, and currentListFilter
 * copies them into a value that later writes do not touch. Nothing here locks, so copying and
 * writing belong on the same thread. Both text tables are indexed by enum value, so their entries
 * must stay in enum order.
 */
#include "catalogue/ListFilter.h"

namespace halvorn {

std::string filterText;
std::array<bool, kListFilterCount> selectedFilter{};
int selectedOrder = kSortOrderAfterLoad;
int selectedSearchProperty = kSortKeyAfterLoad;

// The braces fill ListFilterState in the order of its members. The last two are both int, so
// swapping them in the struct would still compile and would mix up sort order and sort key.
ListFilterState currentListFilter() {
  return {filterText, selectedFilter, selectedOrder, selectedSearchProperty};
}

// Takes the values from a default-made ListFilterState, so a changed default there is picked up
// here as well.
void resetListFilter() {
  const ListFilterState afterLoad;
  filterText.clear();
  selectedFilter = afterLoad.selectedFilter;
  selectedOrder = afterLoad.selectedOrder;
  selectedSearchProperty = afterLoad.selectedSearchProperty;
}

const char* sortKeyName(SortKey key) {
  // The array size is fixed by the count: a key added without its text would leave a null pointer
  // at the end, not a compile error.
  static constexpr const char* names[kSortKeyCount] = {"Name",
                                                       "Semi-major axis",
                                                       "Eccentricity",
                                                       "Orbital period",
                                                       "Mass",
                                                       "Radius",
                                                       "Surface gravity",
                                                       "Temperature",
                                                       "Density",
                                                       "Last updated",
                                                       "Discovery year",
                                                       "Distance from Earth",
                                                       "Mass of host star",
                                                       "Visual magnitude of host star"};
  const int index = static_cast<int>(key);
  // An integer cast to SortKey outside 0 to 13 gives an empty text instead of a read beyond the
  // table.
  return index >= 0 && index < kSortKeyCount ? names[index] : "";
}

const char* listFilterText(ListFilter filter) {
  static constexpr const char* texts[kListFilterCount] = {"Only planets detected by RV",
                                                          "Only transiting planets",
                                                          "Only planets detected by pulsar timing",
                                                          "Only planets detected by microlensing",
                                                          "Only planets detected by direct imaging",
                                                          "Only multi-planetary systems",
                                                          "Only planets in the habitable zone",
                                                          "Only planets around B stars",
                                                          "Only planets around A stars",
                                                          "Only planets around F stars",
                                                          "Only planets around G stars",
                                                          "Only planets around K stars",
                                                          "Only planets around M stars"};
  const int index = static_cast<int>(filter);
  return index >= 0 && index < kListFilterCount ? texts[index] : "";
}

}  // namespace halvorn
