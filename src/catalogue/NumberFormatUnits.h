#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace halvorn {

// The quantities whose unit (or format) the user cycles with a tap on a detail row; each has a
// process-wide counter in NumberFormat.
enum class UnitCounter : int {
  distance,
  stellarMass,
  stellarAge,
  timeInterval,
  semiMajorAxis,
  mass,
  radius,
  period,
  density,
  stellarRadius,
  rightAscension,
  declination,
  temperature,
};
inline constexpr int kUnitCounterCount = 13;

// One unit of a cycle: its English key in the string table "units" and the factor from the
// catalogue's own unit.
struct Unit {
  std::string_view key;
  double factor;
};

// The units a quantity cycles through, in tap order; the first is shown at launch.
std::span<const Unit> unitCycle(UnitCounter quantity);

// How many steps the counter of a quantity cycles through (units or formats).
int cycleLength(UnitCounter quantity);

// The step of a counter, never negative.
int cycleIndex(std::int64_t counter, int length);

// Below these the planet mass and radius start one unit further on (Earth masses, Earth radii).
inline constexpr double kSmallPlanetMass = 0.08;   // Jupiter masses
inline constexpr double kSmallPlanetRadius = 0.3;  // Jupiter radii

}  // namespace halvorn
