#include <cmath>

#include "catalogue/JulianDate.h"
#include "catalogue/Planet.h"
#include "catalogue/System.h"

namespace halvorn {

namespace {

// The larger error bar of a quantity; error_plus when the two cannot be compared.
double largerError(const DoubleE& quantity) {
  return quantity.error_minus > quantity.error_plus ? quantity.error_minus : quantity.error_plus;
}

}  // namespace

FloatE Planet::nextTransit(const Clock& clock) const {
  return nextTransitFromJulianDate(getJulianDate(clock));
}

FloatE Planet::nextTransitFromJulianDate(double julianDate) const {
  const double epoch = transitTime().value;  // heliocentric Julian date
  const double periodDays = this->period().value;
  if (std::isnan(epoch) || std::isnan(periodDays)) {
    return feNAN;
  }
  const double correction =
      system() != nullptr ? system()->heliocentricCorrection(julianDate) : 0.0;
  // Both sides in heliocentric time: the difference is the wait as seen at the Earth, since the
  // correction changes by far less than the display shows over one period.
  double wait = epoch - (julianDate + correction);
  int periods = 0;
  if (wait < 0.0) {
    // A period that does not advance never reaches the present.
    if (!(periodDays > 0.0)) return feNAN;
    const double needed = std::ceil(-wait / periodDays);
    if (!(needed <= kMaxTransitPeriods + 1.0)) return feNAN;
    periods = static_cast<int>(needed);
    // The division can round either way: the count is the first one that reaches the present,
    // as adding the period once per step would find it.
    while (periods > 1 && wait + (periods - 1) * periodDays >= 0.0) --periods;
    while (wait + periods * periodDays < 0.0 && periods <= kMaxTransitPeriods) ++periods;
    if (periods > kMaxTransitPeriods) return feNAN;
    wait += periods * periodDays;
    if (wait < 0.0) return feNAN;
  }
  double error = largerError(transitTime());
  // The period's error only counts for the periods stepped over.
  if (periods > 0) {
    error += periods * largerError(this->period());
  }
  const float errorDays = static_cast<float>(error);
  return {static_cast<float>(wait), errorDays, errorDays, kFloatNaN, kFloatNaN};
}

}  // namespace halvorn
