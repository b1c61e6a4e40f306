/*
 * Works out, in days, how much earlier or later a star's light reaches the Sun than the Earth. The
 * star's right ascension and declination are turned into ecliptic angles, a short series gives the
 * Sun's ecliptic longitude and distance for the date, and one product of cosines projects that
 * distance onto the star's direction. Both directions have to be in the ecliptic frame before
 * their longitudes can be subtracted. Angles are radians and distances AU until the final factor
 * turns AU into days.
 */
#include <cmath>
#include <numbers>

#include "catalogue/System.h"

namespace halvorn {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Obliquity of the ecliptic.
constexpr double kSinObliquity = 0.39768175104035786;
constexpr double kCosObliquity = 0.9175234192594077;
// Light time of one astronomical unit, days.
constexpr double kLightDaysPerAU = 0.00577552;
constexpr double kArcsecondsPerRadian = 648000.0 / kPi;

struct Ecliptic {
  double longitude;
  double latitude;
};

Ecliptic eclipticOf(double rightAscension, double declination) {
  // Directions at the poles or at right ascension ±90° would divide by zero below.
  if (std::fabs(std::cos(declination)) < 1e-10) {
    declination = std::sin(declination) > 0.0 ? 1.5707963257948965 : -1.5707963257948965;
  }
  if (std::fabs(std::cos(rightAscension)) < 1e-10) {
    rightAscension = 1.5707963268948966;
  }
  const double sinDeclination = std::sin(declination);
  const double cosDeclination = std::cos(declination);
  const double sinAscension = std::sin(rightAscension);
  const double cosAscension = std::cos(rightAscension);
  // Rotates the direction about the equinox axis by the obliquity; this is its component towards
  // the ecliptic pole.
  const double sinLatitude =
      sinDeclination * kCosObliquity - cosDeclination * kSinObliquity * sinAscension;
  const double cosLatitude = sinLatitude < 1.0 ? std::sqrt(1.0 - sinLatitude * sinLatitude) : 1e-10;
  double longitude =
      std::atan((sinDeclination * kSinObliquity + cosDeclination * kCosObliquity * sinAscension) /
                (cosDeclination * cosAscension));
  // The arctangent covers only −90° to 90°, so a negative x component means the opposite half of
  // the circle. Right ascension 200° at declination 0 gives about 18.5° here, raised to 198.5°.
  if (cosDeclination * cosAscension / cosLatitude < 0.0) {
    longitude += kPi;
  }
  if (longitude < 0.0) {
    longitude += kTwoPi;
  }
  return {longitude, std::atan(sinLatitude / cosLatitude)};
}

struct SunPlace {
  double longitude;  // radians
  double distance;   // AU
};

// A short series for the Sun's place: far finer than the light time across one AU needs.
SunPlace sunAt(double julianDate) {
  // Accepts a full Julian date or one already reduced by 2400000: 2451545 and 51545 both give d =
  // 0.
  double d = julianDate > 2400000.0 ? julianDate - 2400000.0 : julianDate;
  d -= 51545.0;
  const double T = d / 36525.0 + 1.0;
  const double G = kTwoPi * (0.993126 + 0.0027377785 * d);
  const double G2 = kTwoPi * (0.140023 + 0.00445036173 * d);
  const double G4 = kTwoPi * (0.053856 + 0.00145561327 * d);
  const double G5 = kTwoPi * (0.056531 + 0.00023080893 * d);
  const double meanLongitude = kTwoPi * (0.779072 + 0.00273790931 * d);
  const double moonLongitude = kTwoPi * (0.606434 + 0.03660110129 * d);
  // Summed in arcseconds, the unit of the coefficients, then returned in radians. The longitude is
  // not reduced to one turn, which is harmless because the caller only takes its cosine.
  const double arcseconds =
      meanLongitude * kArcsecondsPerRadian + 6910.0 * std::sin(G) + 72.0 * std::sin(2.0 * G) -
      17.0 * T * std::sin(G) - 7.0 * std::cos(G - G5) +
      6.0 * std::sin(moonLongitude - meanLongitude) +
      5.0 * std::sin(4.0 * G - 8.0 * G4 + 3.0 * G5) - 5.0 * std::cos(2.0 * G - 2.0 * G2) -
      4.0 * std::sin(G - G2) + 4.0 * std::cos(4.0 * G - 8.0 * G4 + 3.0 * G5) +
      3.0 * std::sin(2.0 * G - 2.0 * G2) - 3.0 * std::sin(G5) - 3.0 * std::sin(2.0 * G - 2.0 * G5);
  return {arcseconds / kArcsecondsPerRadian,
          1.00014 - 0.01675 * std::cos(G) - 0.00014 * std::cos(2.0 * G)};
}

}  // namespace

double System::heliocentricCorrection(double julianDate) const {
  const double rightAscension = rightAscension2Pi();
  const double declination = declination2Pi();
  // An unknown (NaN) coordinate, or one of exactly zero, yields no correction.
  if (rightAscension == 0.0 || declination == 0.0 || std::isnan(rightAscension) ||
      std::isnan(declination)) {
    return 0.0;
  }
  const Ecliptic star = eclipticOf(rightAscension, declination);
  const SunPlace sun = sunAt(julianDate);
  // Negative when the Sun stands in the star's direction, since the light then passes the Sun
  // before the Earth. With the Sun at 1 AU and the star at latitude 0 and the same longitude, it
  // is −0.00577552 days, about −499 seconds.
  return -kLightDaysPerAU * sun.distance * std::cos(star.latitude) *
         std::cos(star.longitude - sun.longitude);
}

}  // namespace halvorn
