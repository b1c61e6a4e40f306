#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <utility>

#include "catalogue/JulianDate.h"
#include "catalogue/Planet.h"
#include "catalogue/System.h"
#include "support/MemoryEnvironment.h"

namespace halvorn {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kNow = 2451545.0;

DoubleE measured(double value, double errorMinus, double errorPlus) {
  return {value, errorMinus, errorPlus, kDoubleNaN, kDoubleNaN};
}

// A transiting planet in a system whose direction is not given, so that no light-time correction
// applies unless a test sets one.
struct TransitingPlanet {
  System system;
  Planet* planet = system.adopt(std::make_unique<Planet>());

  TransitingPlanet(DoubleE transitTime, DoubleE period) {
    planet->setSystem(&system);
    planet->setTransitTime(transitTime);
    planet->setPeriod(period);
  }
};

void expectAllNaN(const FloatE& record) {
  EXPECT_TRUE(std::isnan(record.value));
  EXPECT_TRUE(std::isnan(record.error_minus));
  EXPECT_TRUE(std::isnan(record.error_plus));
  EXPECT_TRUE(std::isnan(record.lowerlimit));
  EXPECT_TRUE(std::isnan(record.upperlimit));
}

TEST(NextTransit, NothingWithoutTransitTimeOrPeriod) {
  expectAllNaN(
      TransitingPlanet(deNAN, measured(3.0, 0.1, 0.1)).planet->nextTransitFromJulianDate(kNow));
  expectAllNaN(
      TransitingPlanet(measured(kNow, 0.1, 0.1), deNAN).planet->nextTransitFromJulianDate(kNow));
}

TEST(NextTransit, StepsWholePeriodsFromTheEpoch) {
  struct Case {
    const char* name;
    DoubleE transitTime, period;
    float days, error;
  };
  const double n = kDoubleNaN;
  const Case cases[] = {
      // 4 periods on: 0.002 + 4 × 0.0001.
      {"epoch in the past", measured(kNow - 10.25, 0.001, 0.002), measured(3.0, 0.0001, 0.00005),
       1.75f, 0.0024f},
      {"epoch in the future is used as it is", measured(kNow + 2.5, 0.003, 0.001),
       measured(3.0, 0.1, 0.1), 2.5f, 0.003f},
      {"transit right now", measured(kNow, 0.001, 0.001), measured(3.0, 0.1, 0.1), 0.f, 0.001f},
      {"errors that cannot be compared: the plus side", measured(kNow - 1.0, n, 0.003),
       measured(2.0, 0.01, n), 1.f, kFloatNaN},
      {"one missing error side, the other larger", measured(kNow - 1.0, n, 0.003),
       measured(2.0, n, 0.01), 1.f, 0.013f},
      {"no error bars", measured(kNow - 1.0, n, n), measured(2.0, n, n), 1.f, kFloatNaN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FloatE next =
        TransitingPlanet(c.transitTime, c.period).planet->nextTransitFromJulianDate(kNow);
    EXPECT_NEAR(next.value, c.days, 1e-6);
    if (std::isnan(c.error)) {
      EXPECT_TRUE(std::isnan(next.error_minus));
    } else {
      EXPECT_NEAR(next.error_minus, c.error, 1e-7);
    }
    EXPECT_EQ(std::isnan(next.error_minus), std::isnan(next.error_plus));
    if (!std::isnan(next.error_minus)) {
      EXPECT_EQ(next.error_minus, next.error_plus);
    }
    EXPECT_TRUE(std::isnan(next.lowerlimit));
    EXPECT_TRUE(std::isnan(next.upperlimit));
  }
}

TEST(NextTransit, GivesUpAfter50001Periods) {
  const FloatE lastReachable =
      TransitingPlanet(measured(kNow - 50000.5, 0.0, 0.0), measured(1.0, 0.0, 0.0))
          .planet->nextTransitFromJulianDate(kNow);
  EXPECT_FLOAT_EQ(lastReachable.value, 0.5f);
  expectAllNaN(TransitingPlanet(measured(kNow - 50001.5, 0.0, 0.0), measured(1.0, 0.0, 0.0))
                   .planet->nextTransitFromJulianDate(kNow));
  // A period that does not advance never reaches the present.
  expectAllNaN(TransitingPlanet(measured(kNow - 1.0, 0.0, 0.0), measured(0.0, 0.0, 0.0))
                   .planet->nextTransitFromJulianDate(kNow));
  expectAllNaN(TransitingPlanet(measured(kNow - 1.0, 0.0, 0.0), measured(-2.0, 0.0, 0.0))
                   .planet->nextTransitFromJulianDate(kNow));
}

// The wait found by one division is the one stepping period by period from the epoch finds.
// Where the present falls on a transit to within rounding, stepping's sum of many periods may
// land a hair either side of it: then the two may differ by exactly that one period (now or one
// period on), and must agree on whether the limit was passed only away from that edge.
TEST(NextTransit, TheStepCountIsTheOneSteppingWouldFind) {
  const auto stepped = [](double wait, double period) -> std::optional<std::pair<double, int>> {
    int periods = 0;
    while (wait < 0.0 && periods < Planet::kMaxTransitPeriods) {
      wait += period;
      ++periods;
    }
    if (wait < 0.0) return std::nullopt;
    return std::pair{wait, periods};
  };
  struct Case {
    double back;  // days from the epoch to now
    double period;
  };
  const Case cases[] = {{0.3, 0.1},       {0.75, 0.25},      {10.0, 5.0},     {10.0, 10.0 / 3.0},
                        {1.0, 1.0 / 3.0}, {12345.678, 2.47}, {4321.5, 0.5},   {50000.0, 1.0},
                        {50001.0, 1.0},   {50001.5, 1.0},    {50001.25, 1.0}, {4999.9999, 0.1},
                        {5000.1, 0.1},    {1e-9, 3.0},       {1e7, 123.456}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.back << " days back, period " << c.period);
    const DoubleE periodError = measured(c.period, 1e-5, 1e-5);
    const FloatE next = TransitingPlanet(measured(kNow - c.back, 0.0, 0.0), periodError)
                            .planet->nextTransitFromJulianDate(kNow);
    const double wait = (kNow - c.back) - kNow;
    const auto expected = stepped(wait, c.period);
    const bool onATransit = std::abs(std::remainder(wait, c.period)) < 1e-9 * c.back;
    if (onATransit) {
      if (!std::isnan(next.value)) {
        EXPECT_TRUE(std::abs(next.value) < 1e-4 || std::abs(next.value - c.period) < 1e-4);
      }
      continue;
    }
    ASSERT_EQ(expected.has_value(), !std::isnan(next.value));
    if (!expected) continue;
    EXPECT_NEAR(next.value, expected->first, 1e-6 + 1e-6 * c.period);
    EXPECT_FLOAT_EQ(next.error_minus, static_cast<float>(expected->second * 1e-5));
  }
}

TEST(NextTransit, CountsFromTheClockInHeliocentricTime) {
  TransitingPlanet transiting(measured(kNow + 1.0, 0.0, 0.0), measured(5.0, 0.0, 0.0));
  FixedClock clock(std::chrono::sys_days{std::chrono::year{2000} / 1 / 1} + std::chrono::hours{12});
  EXPECT_FLOAT_EQ(transiting.planet->nextTransit(clock).value, 1.f);
  // Towards the Sun's place at J2000 (λ ≈ 280°) light reaches the Sun about 8 minutes before the
  // Earth: the epoch, a heliocentric date, then lies that much closer to now.
  transiting.system.setRightAscension2Pi(static_cast<float>(281.3 * kPi / 180.0));
  transiting.system.setDeclination2Pi(static_cast<float>(-23.0 * kPi / 180.0));
  const double correction = transiting.system.heliocentricCorrection(kNow);
  EXPECT_NEAR(correction, -0.0057, 0.0002);
  EXPECT_NEAR(transiting.planet->nextTransit(clock).value, 1.0 - correction, 1e-6);
}

// The light-time correction worked out independently, as a dot product of the Sun's place
// (almanac low-precision theory) and the star's direction in equatorial coordinates.
double almanacCorrection(double rightAscension, double declination, double julianDate) {
  const double n = julianDate - 2451545.0;
  const double toRadians = kPi / 180.0;
  const double L = (280.460 + 0.9856474 * n) * toRadians;
  const double g = (357.528 + 0.9856003 * n) * toRadians;
  const double lambda = L + (1.915 * std::sin(g) + 0.020 * std::sin(2 * g)) * toRadians;
  const double R = 1.00014 - 0.01671 * std::cos(g) - 0.00014 * std::cos(2 * g);
  const double epsilon = (23.439 - 0.0000004 * n) * toRadians;
  const double sun[3] = {R * std::cos(lambda), R * std::cos(epsilon) * std::sin(lambda),
                         R * std::sin(epsilon) * std::sin(lambda)};
  const double star[3] = {std::cos(declination) * std::cos(rightAscension),
                          std::cos(declination) * std::sin(rightAscension), std::sin(declination)};
  return -0.0057755183 * (sun[0] * star[0] + sun[1] * star[1] + sun[2] * star[2]);
}

TEST(HeliocentricCorrection, AgreesWithTheSunsPlaceAcrossSkyAndYear) {
  struct Case {
    float rightAscension, declination;
    double julianDate;
  };
  const Case cases[] = {
      {1.0f, 0.5f, 2451545.0},    {4.5f, -1.2f, 2455000.3},      {6.0f, 0.05f, 2460000.7},
      {3.0f, 1.5f, 2448000.0},    {1.5707964f, 0.3f, 2458100.2}, {5.2f, -0.7f, 2453371.9},
      {0.01f, -0.01f, 2457500.5}, {2.2f, 0.9f, 2461300.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.rightAscension << " " << c.declination << " " << c.julianDate);
    System system;
    system.setRightAscension2Pi(c.rightAscension);
    system.setDeclination2Pi(c.declination);
    const double correction = system.heliocentricCorrection(c.julianDate);
    EXPECT_NEAR(correction, almanacCorrection(c.rightAscension, c.declination, c.julianDate), 2e-6);
    EXPECT_LE(std::fabs(correction), 0.0059);
    // A date counted from 2400000 (a reduced Julian date) gives the same.
    EXPECT_NEAR(system.heliocentricCorrection(c.julianDate - 2400000.0), correction, 1e-9);
  }
}

TEST(HeliocentricCorrection, NoneWithoutADirection) {
  struct Case {
    const char* name;
    float rightAscension, declination;
  };
  const Case cases[] = {{"neither given", 0.f, 0.f},
                        {"no right ascension", 0.f, 0.4f},
                        {"no declination", 1.2f, 0.f},
                        {"not a number", kFloatNaN, 0.4f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    System system;
    system.setRightAscension2Pi(c.rightAscension);
    system.setDeclination2Pi(c.declination);
    EXPECT_EQ(system.heliocentricCorrection(2455000.0), 0.0);
  }
}

}  // namespace
}  // namespace halvorn
