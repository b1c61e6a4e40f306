/*
 * Turns a system clock moment into UTC calendar fields, those into a Julian date, and that into
 * Greenwich mean sidereal time. The overloads taking a moment or a clock are thin wrappers over
 * this one chain, so they agree to the same whole second.
 */
#include "catalogue/JulianDate.h"

#include <cmath>

namespace halvorn {

namespace {

// Integer division rounding down, also for negative numerators (years before 1 AD).
long long floorDivide(long long numerator, long long denominator) {
  long long quotient = numerator / denominator;
  // C++ division truncates towards zero: −7 / 4 gives −1 with a remainder, and the step down makes
  // it −2.
  if ((numerator % denominator != 0) && ((numerator < 0) != (denominator < 0))) {
    --quotient;
  }
  return quotient;
}

// D + 31·(M + 12·Y) at 15 October 1582, the first day of the Gregorian calendar.
constexpr long long kGregorianStart = 588829;

}  // namespace

UtcTime utcTimeOf(std::chrono::system_clock::time_point moment) {
  using namespace std::chrono;
  // Rounds down rather than towards zero, so half a second before 1970 is 23:59:59 on 31 December
  // 1969.
  const auto seconds = floor<std::chrono::seconds>(moment);
  const auto days = floor<std::chrono::days>(seconds);
  const year_month_day date{days};
  const hh_mm_ss<std::chrono::seconds> clock{seconds - days};
  return {static_cast<int>(date.year()),
          static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day())),
          static_cast<int>(clock.hours().count()),
          static_cast<int>(clock.minutes().count()),
          static_cast<int>(clock.seconds().count())};
}

double julianDateOf(const UtcTime& time) {
  const long long Y = time.year;
  const long long M = time.month;
  const long long D = time.day;
  // January and February count as months 13 and 14 of the year before, which puts the leap day at
  // the year's end. For noon on 1 January 2000, y = 1999 and n = 14 give 730134 + 428 + 1 +
  // 1720995 = 2451558; the Gregorian step below subtracts 13, leaving 2451545.
  const long long y = M > 2 ? Y : Y - 1;
  const long long n = M > 2 ? M + 1 : M + 13;
  long long J = floorDivide(1461 * y, 4) + floorDivide(306001 * n, 10000) + D + 1720995;
  if (D + 31 * (M + 12 * Y) >= kGregorianStart) {
    const long long century = floorDivide(y, 100);
    J += 2 - century + floorDivide(century, 4);
  }
  // Julian days begin at noon, so midnight lies half a day before the whole number J.
  return static_cast<double>(J) + time.hour / 24.0 + time.minute / 1440.0 + time.second / 86400.0 -
         0.5;
}

double meanSiderealTimeAt(double julianDate) {
  const double d = julianDate - kJulianDateJ2000;
  const double T = d / 36525.0;
  const double theta =
      280.46061837 + 360.98564736629 * d + 0.000387933 * T * T - T * T * T / 38710000.0;
  // std::fmod keeps the sign of its argument, so dates well before J2000 can give a negative
  // remainder: −10 becomes 350.
  double degrees = std::fmod(theta, 360.0);
  if (degrees < 0.0) {
    degrees += 360.0;
  }
  // A remainder a hair below zero rounds up to 360 when raised; that is the start of the circle.
  return degrees >= 360.0 ? 0.0 : degrees;
}

double getJulianDate(std::chrono::system_clock::time_point moment) {
  return julianDateOf(utcTimeOf(moment));
}

double getJulianDate(const Clock& clock) { return getJulianDate(clock.now()); }

double getMST(std::chrono::system_clock::time_point moment) {
  return meanSiderealTimeAt(getJulianDate(moment));
}

double getMST(const Clock& clock) { return getMST(clock.now()); }

}  // namespace halvorn
