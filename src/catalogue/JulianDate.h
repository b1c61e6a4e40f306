#pragma once

#include <chrono>

#include "catalogue/Environment.h"

namespace halvorn {

// A moment of the Gregorian calendar in UTC, to the whole second.
struct UtcTime {
  int year = 2000;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31
  int hour = 0;
  int minute = 0;
  int second = 0;
};

inline constexpr double kJulianDateJ2000 = 2451545.0;

// The calendar fields of a moment, its fraction of a second dropped.
UtcTime utcTimeOf(std::chrono::system_clock::time_point moment);

// The Julian date of a calendar moment. Dates before 15 October 1582 are read in the Julian
// calendar, as astronomers date them.
double julianDateOf(const UtcTime& time);

// Greenwich mean sidereal time at a Julian date (UTC), degrees, 0 ≤ value < 360.
double meanSiderealTimeAt(double julianDate);

// The Julian date and the Greenwich mean sidereal time (degrees) of a moment, or of the clock's
// present moment. Every caller of the application goes through these.
double getJulianDate(std::chrono::system_clock::time_point moment);
double getJulianDate(const Clock& clock);
double getMST(std::chrono::system_clock::time_point moment);
double getMST(const Clock& clock);

}  // namespace halvorn
