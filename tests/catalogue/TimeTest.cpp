/*
 * Checks the conversion of clock times and calendar dates to Julian dates, and of both to mean
 * sidereal time in degrees. Tables of known moments go through the free functions, a sweep over
 * several centuries checks the range of the angle, and a settable clock covers the overloads that
 * read the time themselves. The helper at() builds the moments from calendar fields.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "catalogue/JulianDate.h"
#include "support/MemoryEnvironment.h"

namespace halvorn {
namespace {

using namespace std::chrono;

// Midnight is the default, and a Julian day begins at noon, so dates without an hour give a Julian
// date ending in .5.
sys_time<milliseconds> at(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0,
                          int ms = 0) {
  return sys_days{year{y} / mo / d} + hours{h} + minutes{mi} + seconds{s} + milliseconds{ms};
}

// Reference dates from the astronomical almanacs (Julian dates to the tenth of a millisecond,
// sidereal times from hours, minutes and seconds).
TEST(JulianDate, KnownMomentsOfTheClock) {
  struct Case {
    const char* name;
    sys_time<milliseconds> moment;
    double julianDate;
  };
  // The time of day becomes a fraction of a day: 19:26:24 is 69984 s, and 69984 / 86400 = 0.81,
  // which added to 2436115.5 gives 2436116.31. Parts of a second are floored, not cut towards
  // zero: half a second before 1970 counts as a whole second before it.
  const Case cases[] = {
      {"J2000.0", at(2000, 1, 1, 12), 2451545.0},
      {"Unix epoch", at(1970, 1, 1), 2440587.5},
      {"first satellite", at(1957, 10, 4, 19, 26, 24), 2436116.31},
      {"1900 January 1", at(1900, 1, 1), 2415020.5},
      {"1987 June 19.5", at(1987, 6, 19, 12), 2446966.0},
      {"1988 January 27", at(1988, 1, 27), 2447187.5},
      {"1999 January 1", at(1999, 1, 1), 2451179.5},
      {"leap day 2000", at(2000, 2, 29), 2451603.5},
      {"day after leap day 2024", at(2024, 3, 1), 2460370.5},
      {"last second of 1999", at(1999, 12, 31, 23, 59, 59), 2451544.5 - 1.0 / 86400.0},
      {"fraction of a second dropped", at(2000, 1, 1, 12, 0, 0, 999), 2451545.0},
      {"before 1970, fraction dropped downwards", at(1969, 12, 31, 23, 59, 59, 500),
       2440587.5 - 1.0 / 86400.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Doubles of this size lie about 4.7e-10 apart, so the tolerance leaves room for roughly two
    // rounding steps.
    EXPECT_NEAR(getJulianDate(c.moment), c.julianDate, 1e-9);
  }
}

// These cases pass calendar fields directly, because std::chrono applies the Gregorian calendar to
// all dates, even those before the reform. 4 October 1582 is followed by 15 October, so the two
// counts differ by exactly one day. Years are astronomical, with a year 0, which makes -4712 the
// year 4713 BC.
TEST(JulianDate, CalendarDatesAcrossTheGregorianReform) {
  struct Case {
    const char* name;
    UtcTime time;
    double julianDate;
  };
  const Case cases[] = {
      {"first Gregorian day", {1582, 10, 15, 0, 0, 0}, 2299160.5},
      {"last Julian day", {1582, 10, 4, 0, 0, 0}, 2299159.5},
      {"1600 January 1", {1600, 1, 1, 0, 0, 0}, 2305447.5},
      {"1600 December 31", {1600, 12, 31, 0, 0, 0}, 2305812.5},
      {"837 April 10.3", {837, 4, 10, 7, 12, 0}, 2026871.8},
      {"333 January 27.5", {333, 1, 27, 12, 0, 0}, 1842713.0},
      {"year -1000", {-1000, 7, 12, 12, 0, 0}, 1356001.0},
      {"origin of the count", {-4712, 1, 1, 12, 0, 0}, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(julianDateOf(c.time), c.julianDate, 1e-9);
  }
}

TEST(MeanSiderealTime, KnownMoments) {
  struct Case {
    const char* name;
    sys_time<milliseconds> moment;
    double degrees;
  };
  // An hour of sidereal time is 15 degrees: 13h 10m 46.3668s becomes 197.693195.
  auto hms = [](double h, double m, double s) { return 15.0 * (h + m / 60.0 + s / 3600.0); };
  const Case cases[] = {
      {"J2000.0", at(2000, 1, 1, 12), 280.46061837},
      {"1987 April 10, 0h", at(1987, 4, 10), hms(13, 10, 46.3668)},
      {"1987 April 10, 19h21m", at(1987, 4, 10, 19, 21), hms(8, 34, 57.0896)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A thousandth of a second of time.
    EXPECT_NEAR(getMST(c.moment), c.degrees, 15.0 / 3600.0 / 1000.0);
  }
}

// The sweep reaches about 219 years to either side, and its fractional step varies the time of
// day. Before J2000 the unreduced angle turns negative and must still end up in [0, 360). The
// final difference needs no wrapping, as 280.46 plus 0.99 stays below 360.
TEST(MeanSiderealTime, StaysOnTheCircleBeforeAndAfterJ2000) {
  for (double julianDate = kJulianDateJ2000 - 80000.0; julianDate < kJulianDateJ2000 + 80000.0;
       julianDate += 37.123) {
    const double degrees = meanSiderealTimeAt(julianDate);
    ASSERT_GE(degrees, 0.0) << julianDate;
    ASSERT_LT(degrees, 360.0) << julianDate;
  }
  // One solar day on, the sidereal clock has gained a little under a degree.
  EXPECT_NEAR(meanSiderealTimeAt(kJulianDateJ2000 + 1.0) - meanSiderealTimeAt(kJulianDateJ2000),
              0.98564736629, 1e-9);
}

TEST(JulianDate, ClockGivesThePresentMoment) {
  FixedClock clock(at(2000, 1, 1, 12));
  EXPECT_DOUBLE_EQ(getJulianDate(clock), 2451545.0);
  EXPECT_NEAR(getMST(clock), 280.46061837, 1e-8);
  // Moving the clock between calls shows that the time is read anew and not kept from the first
  // call.
  clock.set(at(1987, 4, 10));
  EXPECT_DOUBLE_EQ(getJulianDate(clock), 2446895.5);
}

}  // namespace
}  // namespace halvorn
