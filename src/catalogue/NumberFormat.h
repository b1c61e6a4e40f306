#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>

#include "catalogue/Environment.h"
#include "catalogue/NumberFormatLabel.h"
#include "catalogue/NumberFormatLocale.h"
#include "catalogue/NumberFormatStarColors.h"
#include "catalogue/NumberFormatUnits.h"
#include "catalogue/ValueRecords.h"

namespace halvorn {

// What the formatter reads from outside. Absent pieces fall back to: hide-errors setting off, the
// star colours of the source tree's bundle, untranslated unit texts, English with fixed
// separators, the system clock, no log.
struct NumberFormatContext {
  const Settings* settings = nullptr;
  const Folders* folders = nullptr;
  const StringTable* strings = nullptr;
  const NumberFormatLocale* locale = nullptr;
  const Clock* clock = nullptr;
  Logger* logger = nullptr;
};

// Turns the catalogue's measured quantities into what a label shows, in the unit the user chose
// with taps (one counter per quantity, 0 at every launch, never saved), and owns the star colour
// table. One shared instance serves every screen, on the main thread; the counters are atomic.
class NumberFormat {
 public:
  // The settings key of the switch that hides error bars.
  static constexpr const char* kHideErrorBarsKey = "hideerrorbars";
  static constexpr const char* kUnitsTable = "units";

  // Reads the star colours and the hide-errors setting once.
  explicit NumberFormat(const NumberFormatContext& context = {});
  NumberFormat(const NumberFormat&) = delete;
  NumberFormat& operator=(const NumberFormat&) = delete;

  // Gives the shared instance its surroundings, also after its first use: it never keeps services
  // that whoever gave them has destroyed since. The empty context gives the built-in defaults.
  // Call it on the main thread while nothing else formats.
  static void setSharedContext(const NumberFormatContext& context);
  // The process-wide instance, made on first use and never released.
  static NumberFormat& sharedNumberFormat();

  bool hideErrorBars() const { return hideErrorBars_.load(); }
  void setHideErrorBars(bool hide) { hideErrorBars_.store(hide); }

  StarColor getColorForTemperature(float kelvin) const {
    return colors_.colorForTemperature(kelvin);
  }
  const StarColorTable& starColors() const { return colors_; }
  const NumberFormatLocale& locale() const { return *context_.locale; }

  // Label setters: the quantity converted into the counter's unit (catalogue units in brackets).
  void setDistance(const FloatE& parsec, QuantityLabel& label) const;
  void setStellarMass(const FloatE& solarMasses, QuantityLabel& label) const;
  void setStellarAge(const FloatE& gigayears, QuantityLabel& label) const;
  void setSemiMajorAxis(const FloatE& au, QuantityLabel& label) const;
  // Days from now: a date and time, or days, or hours.
  void setTimeInterval(const FloatE& days, QuantityLabel& label) const;
  void setMass(const FloatE& jupiterMasses, QuantityLabel& label) const;
  void setRadius(const FloatE& jupiterRadii, QuantityLabel& label) const;
  void setPeriod(const DoubleE& days, QuantityLabel& label) const;
  void setDensity(const FloatE& jupiterDensities, QuantityLabel& label) const;
  void setStellarRadius(const FloatE& solarRadii, QuantityLabel& label) const;
  void setTemperature(const FloatE& kelvin, QuantityLabel& label) const;
  // Shown as they are.
  void setEccentricity(const FloatE& eccentricity, QuantityLabel& label) const;
  void setStellarMagnitudeV(const FloatE& magnitude, QuantityLabel& label) const;
  void setStellarMetallicity(const FloatE& metallicity, QuantityLabel& label) const;
  void setSurfaceGravity(const FloatE& earthG, QuantityLabel& label) const;
  void setInclination(const FloatE& radians, QuantityLabel& label) const;
  void setDistanceKM(float km, QuantityLabel& label) const;

  // Plain texts; "N/A" for what the catalogue marks as missing.
  std::string getRightAscension(float radians) const;
  std::string getDeclination(float radians) const;
  std::string getHZWithInner(float innerAU, float outerAU) const;
  std::string getDiscoveryYear(long year) const;
  std::string getNumberOfPlanetsInSystem(long count) const;
  std::string getString(const std::string& text) const;

  // The unit counters, by quantity and by name.
  std::int32_t counter(UnitCounter quantity) const {
    return counters_[static_cast<int>(quantity)].load();
  }
  void setCounter(UnitCounter quantity, std::int32_t value) {
    counters_[static_cast<int>(quantity)].store(value);
  }
  // One tap on a row of the quantity: its next unit, everywhere it is shown from now on.
  void advance(UnitCounter quantity) { counters_[static_cast<int>(quantity)].fetch_add(1); }

#define HALVORN_UNIT_COUNTER(name)                                          \
  std::int32_t toggle_##name() const { return counter(UnitCounter::name); } \
  void setToggle_##name(std::int32_t value) { setCounter(UnitCounter::name, value); }
  HALVORN_UNIT_COUNTER(distance)
  HALVORN_UNIT_COUNTER(stellarMass)
  HALVORN_UNIT_COUNTER(stellarAge)
  HALVORN_UNIT_COUNTER(timeInterval)
  HALVORN_UNIT_COUNTER(semiMajorAxis)
  HALVORN_UNIT_COUNTER(mass)
  HALVORN_UNIT_COUNTER(radius)
  HALVORN_UNIT_COUNTER(period)
  HALVORN_UNIT_COUNTER(density)
  HALVORN_UNIT_COUNTER(stellarRadius)
  HALVORN_UNIT_COUNTER(rightAscension)
  HALVORN_UNIT_COUNTER(declination)
  HALVORN_UNIT_COUNTER(temperature)
#undef HALVORN_UNIT_COUNTER

 private:
  // The quantity in the unit of the counter's step `index` of its cycle.
  void setInUnit(UnitCounter quantity, int index, const FloatE& value, QuantityLabel& label) const;
  std::string unitText(std::string_view key) const;
  std::string angle(float radians, UnitCounter quantity) const;
  void adoptContext(const NumberFormatContext& context);

  NumberFormatContext context_;
  StarColorTable colors_;
  std::atomic<bool> hideErrorBars_{false};
  std::array<std::atomic<std::int32_t>, kUnitCounterCount> counters_{};
};

}  // namespace halvorn
