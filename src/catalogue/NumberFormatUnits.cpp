/*
 * Holds the conversion tables behind the units a user steps through, and the arithmetic that turns
 * a tap counter into a step. A caller takes the length from cycleLength, reduces its counter with
 * cycleIndex, and uses the result to index the span from unitCycle. Right ascension, declination
 * and temperature cycle through formats, so they have a length but no table.
 */
#include "catalogue/NumberFormatUnits.h"

namespace halvorn {
namespace {

// Factors multiply a value in the catalogue's own unit, the entry with factor 1: 10 parsecs become
// about 32.6 light years. Here that entry is second, so the launch display is already converted.
constexpr Unit kDistance[] = {{"light yrs", 3.261563777923584},
                              {"parsec", 1},
                              {"km", 3.0856776e13},
                              {"miles", 1.9173512e13},
                              {"Marathons", 7.3129007e11}};
constexpr Unit kStellarMass[] = {{"Solar masses", 1},
                                 {"kg", 1.9891e30},
                                 {"Jupiter masses", 1047.3486},
                                 {"turkeys", 1.5550407e29}};
constexpr Unit kStellarAge[] = {
    {"gigayears", 1}, {"years", 1e9}, {"Olympiads", 2.5e8}, {"Sun's age", 0.2188183807439825}};
constexpr Unit kSemiMajorAxis[] = {
    {"AU", 1}, {"km", 149597870}, {"miles", 92955807}, {"inches", 5.8896799e12}};
constexpr Unit kMass[] = {{"Jupiter masses", 1},
                          {"Earth masses", 317.8942},
                          {"kg", 1.8991766e27},
                          {"Solar masses", 0.0009547919}};
constexpr Unit kRadius[] = {{"Jupiter radii", 1},
                            {"Earth radii", 10.973299},
                            {"Moon radii", 40.22497},
                            {"km", 69911},
                            {"miles", 43440.681}};
constexpr Unit kPeriod[] = {{"days", 1},
                            {"years", 0.0027379093},
                            {"hours", 24},
                            {"seconds", 86400},
                            {"Hubble times", 1.9862069e-13}};
constexpr Unit kDensity[] = {
    {"density of Jupiter", 1}, {"density of Earth", 0.24058632}, {"g/cm³", 1.3269062}};
constexpr Unit kStellarRadius[] = {
    {"Solar radii", 1}, {"km", 696000}, {"Jupiter radii", 9.9555149}, {"miles", 432474.35}};
// Steps 1 and 2 of the time interval; step 0 is a date.
constexpr Unit kTimeInterval[] = {{"days", 1}, {"days", 1}, {"hours", 24}};

}  // namespace

std::span<const Unit> unitCycle(UnitCounter quantity) {
  switch (quantity) {
    case UnitCounter::distance:
      return kDistance;
    case UnitCounter::stellarMass:
      return kStellarMass;
    case UnitCounter::stellarAge:
      return kStellarAge;
    case UnitCounter::semiMajorAxis:
      return kSemiMajorAxis;
    case UnitCounter::mass:
      return kMass;
    case UnitCounter::radius:
      return kRadius;
    case UnitCounter::period:
      return kPeriod;
    case UnitCounter::density:
      return kDensity;
    case UnitCounter::stellarRadius:
      return kStellarRadius;
    // The first entry only holds the place of step 0, so steps 1 and 2 index days and hours
    // directly and the length stays 3.
    case UnitCounter::timeInterval:
      return kTimeInterval;
    case UnitCounter::rightAscension:
    case UnitCounter::declination:
    case UnitCounter::temperature:
      break;
  }
  // An empty span means there is nothing to multiply by, so check before indexing.
  return {};
}

int cycleLength(UnitCounter quantity) {
  switch (quantity) {
    case UnitCounter::rightAscension:
    case UnitCounter::declination:
    case UnitCounter::temperature:
      return 3;
    default:
      return static_cast<int>(unitCycle(quantity).size());
  }
}

// The remainder takes the sign of the counter, so a negative one is shifted up by one length: -1
// with length 3 gives 2, and 7 with length 5 gives 2. A length of 0 would divide by zero, hence
// the early return.
int cycleIndex(std::int64_t counter, int length) {
  if (length <= 0) return 0;
  const std::int64_t index = counter % length;
  return static_cast<int>(index < 0 ? index + length : index);
}

}  // namespace halvorn
