#pragma once

#include <array>
#include <cstddef>
#include <string>

// The process-wide list-filter state: the search text, the filters, the sort key and order of the
// planet list. The planet list, the lists/sort/filter screen and the URL handler write it on the
// main thread; every catalogue load resets it; the selection (PlanetManager::updateSelected) reads
// it.

namespace halvorn {

// Sort keys, in the order of `selectedSearchProperty`.
enum class SortKey : int {
  Name = 0,
  SemiMajorAxis = 1,
  Eccentricity = 2,
  OrbitalPeriod = 3,
  Mass = 4,
  Radius = 5,
  SurfaceGravity = 6,
  Temperature = 7,
  Density = 8,
  LastUpdated = 9,
  DiscoveryYear = 10,
  DistanceFromEarth = 11,
  HostStarMass = 12,
  HostStarMagV = 13,
};
inline constexpr int kSortKeyCount = 14;

// Filters, in the order of `selectedFilter`. Every filter that is on must hold.
enum class ListFilter : int {
  DetectedByRV = 0,
  Transiting = 1,
  PulsarTiming = 2,
  Microlensing = 3,
  DirectImaging = 4,
  MultiPlanetary = 5,
  HabitableZone = 6,
  BStars = 7,
  AStars = 8,
  FStars = 9,
  GStars = 10,
  KStars = 11,
  MStars = 12,
};
inline constexpr int kListFilterCount = 13;

enum SortOrder : int { kSortAscending = 0, kSortDescending = 1 };

// Search text; its parts are separated by ".", any one of which must match.
extern std::string filterText;
// One flag per ListFilter.
extern std::array<bool, kListFilterCount> selectedFilter;
// SortOrder.
extern int selectedOrder;
// SortKey as an integer, 0 to 13.
extern int selectedSearchProperty;

// The order and the sort key that every load leaves.
inline constexpr int kSortOrderAfterLoad = kSortDescending;
inline constexpr int kSortKeyAfterLoad = static_cast<int>(SortKey::LastUpdated);

// The list-filter state as a value, for a thread other than the main thread to make a selection
// with. Made by default, it is the state after a load: no search text, no filter, last updated,
// newest first.
struct ListFilterState {
  std::string filterText;
  std::array<bool, kListFilterCount> selectedFilter{};
  int selectedOrder = kSortOrderAfterLoad;
  int selectedSearchProperty = kSortKeyAfterLoad;
};

// A copy of the process-wide state as it is now; on the main thread.
ListFilterState currentListFilter();

// Back to the state after a load, ListFilterState's default.
void resetListFilter();

inline bool isFilterSelected(ListFilter filter) {
  return selectedFilter[static_cast<std::size_t>(filter)];
}
inline void setFilterSelected(ListFilter filter, bool on) {
  selectedFilter[static_cast<std::size_t>(filter)] = on;
}

// The English texts the sort and filter screens show (keys of the string table "data").
const char* sortKeyName(SortKey key);
const char* listFilterText(ListFilter filter);

}  // namespace halvorn
