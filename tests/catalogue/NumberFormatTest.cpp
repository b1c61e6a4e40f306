/*
 * Checks the formatter that turns catalogue quantities into numbers with units, dates, plain texts
 * and star colours, together with the locale and colour table it draws on. A typical test sets a
 * unit counter, calls a setter and looks at what arrived: a RecordingLabel keeps the raw numbers
 * and unit, a NotationLabel the final pieces. The fixture supplies in-memory settings and strings,
 * a fixed clock and a UTC locale. Counters belong to the formatter and not to a label, so a label
 * shows a new unit once it is formatted again. The last tests use the one shared formatter, whose
 * context has to be replaced before it formats again once the services behind it are gone.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

#include "catalogue/NumberFormat.h"
#include "catalogue/NumberFormatNotation.h"
#include "support/MemoryEnvironment.h"

namespace halvorn {
namespace {

using std::chrono::sys_days;
using namespace std::chrono_literals;

const float n = kFloatNaN;

// What a setter handed to the label.
class RecordingLabel : public QuantityLabel {
 public:
  // Clears the text, while setDoubleE() and setText() leave the other recorded fields as they
  // were; after mixed calls, read the field that matches the last entry in calls.
  void setFloatE(const FloatE& q, const std::string& u, bool hide) override {
    quantity = q;
    unit = u;
    hideErrors = hide;
    text.clear();
    calls.push_back("float");
  }
  void setDoubleE(const DoubleE& q, const std::string& u, bool hide) override {
    doubleQuantity = q;
    unit = u;
    hideErrors = hide;
    calls.push_back("double");
  }
  void setText(const std::string& t) override {
    text = t;
    calls.push_back("text");
  }
  std::string getText() const override { return text; }

  FloatE quantity = feNAN;
  DoubleE doubleQuantity = deNAN;
  std::string unit;
  bool hideErrors = false;
  std::string text;
  std::vector<std::string> calls;
};

class NumberFormatTest : public testing::Test {
 protected:
  // The clock stands at noon UTC on January 5, 2027 and the locale adds no offset, so relative
  // dates can be written out as fixed text.
  NumberFormatTest()
      : clock_(sys_days{std::chrono::January / 5 / 2027} + 12h),
        locale_({.utcOffset = std::chrono::minutes(0)}),
        format_(NumberFormatContext{.settings = &settings_,
                                    .folders = nullptr,
                                    .strings = &strings_,
                                    .locale = &locale_,
                                    .clock = &clock_}) {}

  MemorySettings settings_;
  MemoryStringTable strings_;
  FixedClock clock_;
  FixedNumberFormatLocale locale_;
  // Declared last because the context holds pointers to the members above: they are built before
  // the formatter and destroyed after it.
  NumberFormat format_;
};

using Setter = void (NumberFormat::*)(const FloatE&, QuantityLabel&) const;

struct UnitStep {
  const char* unit;
  // Multiplies a value in the stored unit; the unit with factor 1 is the stored one, which need
  // not come first, as parsec shows.
  double factor;
};

// Each tap on a quantity's label moves it to the next unit; one more tap than units returns the
// cycle to its first unit.
TEST_F(NumberFormatTest, EveryQuantityCyclesThroughItsUnits) {
  struct Case {
    const char* name;
    UnitCounter counter;
    Setter setter;
    float value;
    std::vector<UnitStep> steps;
  };
  // The two mass cases share a counter but start at different places. For 1.2 Jupiter masses step
  // 0 is Jupiter masses; for 0.05 it is Earth masses, and Jupiter masses move to the end of the
  // cycle. The two radius cases differ in the same way.
  const std::vector<Case> cases = {
      {"distance",
       UnitCounter::distance,
       &NumberFormat::setDistance,
       2.f,
       {{"light yrs", 3.261563777923584},
        {"parsec", 1},
        {"km", 3.0856776e13},
        {"miles", 1.9173512e13},
        {"Marathons", 7.3129007e11}}},
      {"stellar mass",
       UnitCounter::stellarMass,
       &NumberFormat::setStellarMass,
       2.f,
       {{"Solar masses", 1},
        {"kg", 1.9891e30},
        {"Jupiter masses", 1047.3486},
        {"turkeys", 1.5550407e29}}},
      {"stellar age",
       UnitCounter::stellarAge,
       &NumberFormat::setStellarAge,
       2.f,
       {{"gigayears", 1}, {"years", 1e9}, {"Olympiads", 2.5e8}, {"Sun's age", 0.2188183807439825}}},
      {"semi-major axis",
       UnitCounter::semiMajorAxis,
       &NumberFormat::setSemiMajorAxis,
       2.f,
       {{"AU", 1}, {"km", 149597870}, {"miles", 92955807}, {"inches", 5.8896799e12}}},
      {"mass of a giant",
       UnitCounter::mass,
       &NumberFormat::setMass,
       1.2f,
       {{"Jupiter masses", 1},
        {"Earth masses", 317.8942},
        {"kg", 1.8991766e27},
        {"Solar masses", 0.0009547919}}},
      {"mass of a small planet, starting in Earth masses",
       UnitCounter::mass,
       &NumberFormat::setMass,
       0.05f,
       {{"Earth masses", 317.8942},
        {"kg", 1.8991766e27},
        {"Solar masses", 0.0009547919},
        {"Jupiter masses", 1}}},
      {"radius of a giant",
       UnitCounter::radius,
       &NumberFormat::setRadius,
       1.f,
       {{"Jupiter radii", 1},
        {"Earth radii", 10.973299},
        {"Moon radii", 40.22497},
        {"km", 69911},
        {"miles", 43440.681}}},
      {"radius of a small planet, starting in Earth radii",
       UnitCounter::radius,
       &NumberFormat::setRadius,
       0.1f,
       {{"Earth radii", 10.973299},
        {"Moon radii", 40.22497},
        {"km", 69911},
        {"miles", 43440.681},
        {"Jupiter radii", 1}}},
      {"density",
       UnitCounter::density,
       &NumberFormat::setDensity,
       2.f,
       {{"density of Jupiter", 1}, {"density of Earth", 0.24058632}, {"g/cm³", 1.3269062}}},
      {"stellar radius",
       UnitCounter::stellarRadius,
       &NumberFormat::setStellarRadius,
       2.f,
       {{"Solar radii", 1}, {"km", 696000}, {"Jupiter radii", 9.9555149}, {"miles", 432474.35}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The last round goes one tap past the list, and the modulo maps it to the first step: with
    // five distance units, tap 5 expects light yrs again.
    for (std::size_t tap = 0; tap <= c.steps.size(); ++tap) {
      const UnitStep& step = c.steps[tap % c.steps.size()];
      SCOPED_TRACE(std::string("tap ") + std::to_string(tap) + ": " + step.unit);
      format_.setCounter(c.counter, static_cast<std::int32_t>(tap));
      RecordingLabel label;
      (format_.*c.setter)({c.value, 0.5f, 0.25f, n, n}, label);
      EXPECT_EQ(label.unit, step.unit);
      // The expected number is worked out in double and rounded to float once, and the comparison
      // is exact. The value is widened from float first, because 1.2f is not quite 1.2; 0.5 and
      // 0.25 are exact in both types.
      EXPECT_EQ(label.quantity.value, static_cast<float>(double{c.value} * step.factor));
      EXPECT_EQ(label.quantity.error_minus, static_cast<float>(0.5 * step.factor));
      EXPECT_EQ(label.quantity.error_plus, static_cast<float>(0.25 * step.factor));
      EXPECT_TRUE(std::isnan(label.quantity.lowerlimit));
    }
  }
}

TEST_F(NumberFormatTest, SmallPlanetThresholdsCompareTheSingleValueInDouble) {
  struct Case {
    const char* name;
    Setter setter;
    float value;
    const char* unit;
  };
  // If the limits were compared in float, 0.08f would equal its limit and keep Jupiter masses; in
  // double it falls under it. NaN is not less than any limit, so a missing value gets the unit for
  // giants.
  const Case cases[] = {
      // 0.08f lies just below 0.08, 0.3f just above 0.3.
      {"0.08 Jupiter masses", &NumberFormat::setMass, 0.08f, "Earth masses"},
      {"0.0801 Jupiter masses", &NumberFormat::setMass, 0.0801f, "Jupiter masses"},
      {"missing mass", &NumberFormat::setMass, n, "Jupiter masses"},
      {"0.3 Jupiter radii", &NumberFormat::setRadius, 0.3f, "Jupiter radii"},
      {"0.2999 Jupiter radii", &NumberFormat::setRadius, 0.2999f, "Earth radii"},
      {"missing radius", &NumberFormat::setRadius, n, "Jupiter radii"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingLabel label;
    (format_.*c.setter)({c.value, n, n, n, n}, label);
    EXPECT_EQ(label.unit, c.unit);
  }
}

TEST_F(NumberFormatTest, ACounterTurnsEveryLaterFormattingOfItsQuantity) {
  RecordingLabel list;
  RecordingLabel detail;
  format_.setMass({0.05f, n, n, n, n}, list);
  EXPECT_FLOAT_EQ(list.quantity.value, 15.89471f);
  format_.advance(UnitCounter::mass);
  EXPECT_EQ(format_.toggle_mass(), 1);
  format_.setMass({0.05f, n, n, n, n}, detail);
  format_.setMass({0.05f, n, n, n, n}, list);
  EXPECT_EQ(detail.unit, "kg");
  EXPECT_EQ(list.unit, "kg");
  // Other quantities keep their own counters.
  format_.setRadius({1.f, n, n, n, n}, list);
  EXPECT_EQ(list.unit, "Jupiter radii");
}

TEST_F(NumberFormatTest, NegativeAndHugeCountersStayInsideTheCycle) {
  RecordingLabel label;
  format_.setToggle_distance(-1);
  format_.setDistance({1.f, n, n, n, n}, label);
  EXPECT_EQ(label.unit, "Marathons");
  // INT32_MAX leaves 3 when divided by 4, and the extra step for a small planet makes that 4,
  // which wraps to 0, Jupiter masses. The sum has to be formed without passing the 32-bit limit,
  // since signed overflow is undefined.
  format_.setToggle_mass(INT32_MAX);  // small planet: one step further, without overflow
  format_.setMass({0.01f, n, n, n, n}, label);
  EXPECT_EQ(label.unit, "Jupiter masses");
}

TEST_F(NumberFormatTest, PeriodStaysInDoublePrecision) {
  RecordingLabel label;
  format_.setToggle_period(3);
  format_.setPeriod({365.256363004, 0.0001, 0.0002, kDoubleNaN, kDoubleNaN}, label);
  // A float holds about seven digits, too few for 365.256363004 days, so the period must reach the
  // label through setDoubleE() alone.
  EXPECT_EQ(label.calls, std::vector<std::string>{"double"});
  EXPECT_EQ(label.unit, "seconds");
  EXPECT_DOUBLE_EQ(label.doubleQuantity.value, 365.256363004 * 86400);
  EXPECT_DOUBLE_EQ(label.doubleQuantity.error_plus, 0.0002 * 86400);
  format_.setToggle_period(4);
  format_.setPeriod({1e12, kDoubleNaN, kDoubleNaN, kDoubleNaN, kDoubleNaN}, label);
  EXPECT_EQ(label.unit, "Hubble times");
  EXPECT_DOUBLE_EQ(label.doubleQuantity.value, 1e12 * 1.9862069e-13);
}

TEST_F(NumberFormatTest, TemperatureScales) {
  const FloatE kelvin{300.f, 10.f, 20.f, n, n};
  RecordingLabel label;
  format_.setTemperature(kelvin, label);
  EXPECT_EQ(label.unit, "K");
  EXPECT_EQ(label.quantity.value, 300.f);

  format_.advance(UnitCounter::temperature);
  format_.setTemperature(kelvin, label);
  EXPECT_EQ(label.unit, "°C");
  EXPECT_FLOAT_EQ(label.quantity.value, 26.84f);  // 273.16, not 273.15
  EXPECT_EQ(label.quantity.error_minus, 10.f);
  EXPECT_EQ(label.quantity.error_plus, 20.f);

  format_.advance(UnitCounter::temperature);
  format_.setTemperature(kelvin, label);
  EXPECT_EQ(label.unit, "°F");
  // 300 × 1.8 - 459.67 = 80.33, straight from kelvin. Going through the Celsius value above, 26.84
  // × 1.8 + 32, would give 80.312 and miss the tolerance.
  EXPECT_NEAR(label.quantity.value, 80.33f, 1e-4);
  EXPECT_FLOAT_EQ(label.quantity.error_minus, 18.f);
  EXPECT_FLOAT_EQ(label.quantity.error_plus, 36.f);

  // Limits move with the value.
  format_.setTemperature({n, n, n, 1000.f, 2000.f}, label);
  // A limit takes both factor and offset, 1000 × 1.8 - 459.67 = 1340.33, whereas an error takes
  // the factor alone, as 10 became 18 above. The missing value must not stop the conversion.
  EXPECT_NEAR(label.quantity.lowerlimit, 1340.33f, 1e-3);
  EXPECT_NEAR(label.quantity.upperlimit, 3140.33f, 1e-3);
}

TEST_F(NumberFormatTest, TimeIntervalIsADateThenDaysThenHours) {
  RecordingLabel label;
  // At step 0 the days count from the clock's now: noon on January 5 plus 36 hours is the midnight
  // that begins January 7.
  format_.setTimeInterval({1.5f, n, n, n, n}, label);
  EXPECT_EQ(label.calls, std::vector<std::string>{"text"});
  EXPECT_EQ(label.text, "Jan 7, 2027 at 12:00 AM");

  // No date can be made from a missing interval, so it goes out as a quantity without a unit; a
  // NotationLabel turns such a NaN into N/A.
  format_.setTimeInterval(feNAN, label);
  EXPECT_EQ(label.calls.back(), "float");
  EXPECT_EQ(label.unit, "");

  format_.setToggle_timeInterval(1);
  format_.setTimeInterval({1.5f, n, n, n, n}, label);
  EXPECT_EQ(label.unit, "days");
  EXPECT_EQ(label.quantity.value, 1.5f);
  format_.setToggle_timeInterval(2);
  format_.setTimeInterval({1.5f, n, n, n, n}, label);
  EXPECT_EQ(label.unit, "hours");
  EXPECT_EQ(label.quantity.value, 36.f);
}

TEST_F(NumberFormatTest, EveryDateOfTheYears1To9999IsShownAndNoOtherIs) {
  // From January 5, 2027, 12:00 UTC; 2262 is where the clock's own nanoseconds end. Float days
  // this far out step by a quarter of a day, so the bounds are met exactly.
  struct Shown {
    float days;
    const char* text;
  };
  // The last two rows are the outermost dates: 6 PM on the last day of 9999, and the first
  // midnight of year 1. A quarter of a day beyond either one falls into the refused list below.
  const Shown shown[] = {
      {86000.f, "Jun 22, 2262 at 12:00 PM"},    {86400.f, "Jul 27, 2263 at 12:00 PM"},
      {1'000'000.f, "Dec 2, 4764 at 12:00 PM"}, {2'912'073.25f, "Dec 31, 9999 at 6:00 PM"},
      {-739'985.5f, "Jan 1, 1 at 12:00 AM"},
  };
  RecordingLabel label;
  for (const Shown& c : shown) {
    SCOPED_TRACE(c.days);
    format_.setTimeInterval({c.days, n, n, n, n}, label);
    EXPECT_EQ(label.calls.back(), "text");
    EXPECT_EQ(label.text, c.text);
  }
  // Infinity and 1e30 do not fit in an integer count of days, and converting them to one is
  // undefined in C++, so the range must be tested on the floating-point value first.
  for (float days :
       {2'912'073.5f, 3e6f, -739'985.75f, 1e30f, -1e30f, std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity()}) {
    SCOPED_TRACE(days);
    label.calls.clear();
    format_.setTimeInterval({days, n, n, n, n}, label);
    EXPECT_EQ(label.calls, std::vector<std::string>{"float"});
    EXPECT_TRUE(std::isnan(label.quantity.value));
    EXPECT_EQ(label.unit, "");
  }
}

TEST_F(NumberFormatTest, FixedUnitsAndUnitTranslations) {
  // The key in the units table is the English unit itself; a unit without an entry, such as the
  // degree sign, comes out as the key.
  strings_.add("units", "km", "Kilometer");
  strings_.add("units", "AU", "AE");
  RecordingLabel label;
  format_.setDistanceKM(5000.f, label);
  EXPECT_EQ(label.unit, "Kilometer");
  EXPECT_EQ(label.quantity.value, 5000.f);
  EXPECT_TRUE(std::isnan(label.quantity.error_minus) && std::isnan(label.quantity.upperlimit));
  format_.setSemiMajorAxis({1.f, n, n, n, n}, label);
  EXPECT_EQ(label.unit, "AE");

  format_.setInclination({1.f, 0.1f, 0.1f, n, n}, label);
  EXPECT_EQ(label.unit, "°");
  EXPECT_EQ(label.quantity.value, 57.29578f);
  EXPECT_EQ(label.quantity.error_plus, 0.1f * 57.29578f);

  const std::pair<Setter, const char*> plain[] = {
      {&NumberFormat::setEccentricity, ""},
      {&NumberFormat::setStellarMagnitudeV, ""},
      {&NumberFormat::setStellarMetallicity, "[Fe/H]"},
      {&NumberFormat::setSurfaceGravity, "g"},
  };
  for (const auto& [setter, unit] : plain) {
    SCOPED_TRACE(unit);
    (format_.*setter)({0.25f, 0.01f, 0.02f, n, n}, label);
    EXPECT_EQ(label.unit, unit);
    EXPECT_EQ(label.quantity.value, 0.25f);
    EXPECT_EQ(label.quantity.error_minus, 0.01f);
  }
}

TEST_F(NumberFormatTest, HideErrorBarsComesFromTheSettingsAndReachesEveryLabel) {
  EXPECT_FALSE(format_.hideErrorBars());
  settings_.setBool(NumberFormat::kHideErrorBarsKey, true);
  // Built after the key is set, so the flag is picked up from the settings. The context names no
  // other service, and the formatter has to work without them.
  NumberFormat hiding(NumberFormatContext{.settings = &settings_});
  EXPECT_TRUE(hiding.hideErrorBars());

  NotationLabel label;
  hiding.setMass({1.2f, 0.1f, 0.1f, n, n}, label);
  EXPECT_EQ(label.pieces().error, "");
  hiding.setHideErrorBars(false);
  hiding.setMass({1.2f, 0.1f, 0.1f, n, n}, label);
  EXPECT_EQ(label.pieces().error, "\u00B1\u20090.10");
}

TEST_F(NumberFormatTest, RightAscensionAndDeclinationFormats) {
  struct Case {
    const char* name;
    std::function<std::string(const NumberFormat&, float)> get;
    UnitCounter counter;
    int step;
    float radians;
    const char* text;
  };
  const auto ra = [](const NumberFormat& f, float x) { return f.getRightAscension(x); };
  const auto dec = [](const NumberFormat& f, float x) { return f.getDeclination(x); };
  // One radian is 3.8197 hours: 3 h, 49.18 min, and 10.99 s, which is cut to 10 and not rounded to
  // 11. For -0.001 rad the whole degrees are 0, so the sign has to be carried apart from them to
  // give -0°. An angle of exactly 0 counts as missing.
  const Case cases[] = {
      {"ra hours, seconds cut", ra, UnitCounter::rightAscension, 0, 1.f, "3h 49m 10s"},
      {"ra degrees", ra, UnitCounter::rightAscension, 1, 1.f, "57.2958°"},
      {"ra radians", ra, UnitCounter::rightAscension, 2, 1.f, "1.0000 rad"},
      {"ra missing", ra, UnitCounter::rightAscension, 1, 0.f, "N/A"},
      {"dec just south of zero", dec, UnitCounter::declination, 0, -0.001f, "-0° 3' 26''"},
      {"dec north", dec, UnitCounter::declination, 0, 0.5f, "28° 38' 52''"},
      {"dec south", dec, UnitCounter::declination, 0, -0.5f, "-28° 38' 52''"},
      {"dec degrees", dec, UnitCounter::declination, 1, -0.5f, "-28.6479°"},
      {"dec radians", dec, UnitCounter::declination, 2, -0.5f, "-0.5000 rad"},
      {"dec missing", dec, UnitCounter::declination, 0, 0.f, "N/A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    format_.setCounter(c.counter, c.step);
    EXPECT_EQ(c.get(format_, c.radians), c.text);
  }
}

TEST_F(NumberFormatTest, PlainTexts) {
  EXPECT_EQ(format_.getHZWithInner(0.95f, 1.67f), "0.95-1.67 AU");
  EXPECT_EQ(format_.getHZWithInner(1.f, 1.f), "N/A");
  EXPECT_EQ(format_.getHZWithInner(1.f, 1.5f), "1.00-1.50 AU");
  EXPECT_EQ(format_.getDiscoveryYear(2004), "2004");
  // Years are padded to four places and not grouped, whereas planet counts take the group
  // separator: 1234 becomes 1,234.
  EXPECT_EQ(format_.getDiscoveryYear(999), " 999");
  EXPECT_EQ(format_.getDiscoveryYear(0), "N/A");
  EXPECT_EQ(format_.getDiscoveryYear(-3), "N/A");
  EXPECT_EQ(format_.getNumberOfPlanetsInSystem(3), "3");
  EXPECT_EQ(format_.getNumberOfPlanetsInSystem(1234), "1,234");
  EXPECT_EQ(format_.getNumberOfPlanetsInSystem(0), "N/A");
  EXPECT_EQ(format_.getString(""), "N/A");
  EXPECT_EQ(format_.getString("RV"), "RV");
}

TEST_F(NumberFormatTest, TextsFollowTheLocaleAndATranslatedFormatCannotMisuseArguments) {
  const FixedNumberFormatLocale german({.decimalSeparator = ",", .groupSeparator = "."});
  MemoryStringTable strings;
  strings.add("units", "%.2f-%.2f AU", "%.2f–%.2f AE %s%n%x %.2f");
  NumberFormat format(NumberFormatContext{.strings = &strings, .locale = &german});
  // The first two %.2f are replaced, and the rest stays as plain text. Handed to printf, %s would
  // read an argument that is not there and %n would write through one.
  EXPECT_EQ(format.getHZWithInner(0.95f, 1.67f), "0,95–1,67 AE %s%n%x %.2f");
  format.setToggle_declination(1);
  EXPECT_EQ(format.getDeclination(-0.5f), "-28,6479°");
  EXPECT_EQ(format.getNumberOfPlanetsInSystem(1234), "1.234");
}

TEST(NumberFormatLocale, DateStylesInTheFixedEnglishLocale) {
  const FixedNumberFormatLocale utc({.utcOffset = std::chrono::minutes(0)});
  const FixedNumberFormatLocale tokyo({.utcOffset = std::chrono::minutes(9 * 60)});
  // 15:04 UTC is 00:04 on the next day at nine hours east, so the Tokyo case changes the date as
  // well as the hour, and midnight reads as 12 and not 0.
  const auto when = sys_days{std::chrono::March / 9 / 2027} + 15h + 4min;
  EXPECT_EQ(utc.formatDate(when, DateStyle::Medium, TimeStyle::None), "Mar 9, 2027");
  EXPECT_EQ(utc.formatDate(when, DateStyle::Long, TimeStyle::None), "March 9, 2027");
  EXPECT_EQ(utc.formatDate(when, DateStyle::Short, TimeStyle::None), "3/9/27");
  EXPECT_EQ(utc.formatDate(when, DateStyle::Medium, TimeStyle::Short), "Mar 9, 2027 at 3:04 PM");
  EXPECT_EQ(utc.formatDate(when, DateStyle::Short, TimeStyle::Short), "3/9/27, 3:04 PM");
  EXPECT_EQ(tokyo.formatDate(when, DateStyle::Long, TimeStyle::Short),
            "March 10, 2027 at 12:04 AM");
}

TEST(NumberFormatLocale, FixedNumbers) {
  const FixedNumberFormatLocale locale;
  // Halfway cases follow the stored double, not the decimal literal: the double nearest to 2.345
  // lies slightly above it.
  EXPECT_EQ(locale.formatFixed(2.345, 2), "2.35");  // nearest, as printf
  EXPECT_EQ(locale.formatFixed(-0.0, 0), "-0");
  // 1e30 has no exact double; all 31 digits of the nearest one are printed, ungrouped, so the
  // result must not be cut to a short buffer.
  EXPECT_EQ(locale.formatFixed(1e30, 0), "1000000000000000019884624838656");
  EXPECT_EQ(locale.formatInteger(-1234567), "-1,234,567");
  EXPECT_EQ(locale.formatInteger(999), "999");
}

// Writes records in the layout fromBytes() reads: 16 bytes each, with temperature, r, g and b as
// little-endian floats. Shifting the bits gives that order on any host; 1.0f, 0x3F800000, becomes
// 00 00 80 3F.
std::string recordBytes(const std::vector<StarColor>& records) {
  std::string bytes;
  for (const StarColor& c : records) {
    for (float f : {c.temperature, c.r, c.g, c.b}) {
      const auto bits = std::bit_cast<std::uint32_t>(f);
      for (int i = 0; i < 4; ++i) bytes += static_cast<char>((bits >> (8 * i)) & 0xFF);
    }
  }
  return bytes;
}

TEST(StarColorTable, FirstRecordAtOrAboveTheTemperature) {
  const std::vector<StarColor> records = {{3000.f, 1.f, 0.5f, 0.2f},
                                          {5000.f, 1.f, 0.8f, 0.6f},
                                          {6000.f, 1.f, 0.95f, 0.9f},
                                          {10000.f, 0.7f, 0.8f, 1.f}};
  // A partial record at the end is ignored.
  const StarColorTable table = StarColorTable::fromBytes(recordBytes(records) + "xyz");
  ASSERT_EQ(table.records(), records);
  // Below the first record the first is used, above the last the last. In between the search
  // rounds up and does not interpolate: 3000.5 already gets the 5000 record, and 5778 gets the
  // 6000 one.
  EXPECT_EQ(table.colorForTemperature(1000.f), records[0]);
  EXPECT_EQ(table.colorForTemperature(3000.f), records[0]);
  EXPECT_EQ(table.colorForTemperature(3000.5f), records[1]);
  EXPECT_EQ(table.colorForTemperature(n), records[2]);  // as 5778 K
  EXPECT_EQ(table.colorForTemperature(50000.f), records[3]);
  EXPECT_EQ(StarColorTable().colorForTemperature(5000.f), StarColorTable::kFallback);
}

TEST(StarColorTable, BundleTableRisesFromRedToBlue) {
  const DirectoryFolders folders("", HALVORN_BUNDLE_DIR);
  MemoryLogger logger;
  const NumberFormat format(NumberFormatContext{.folders = &folders, .logger = &logger});
  const auto& records = format.starColors().records();
  ASSERT_GT(records.size(), 100u);
  EXPECT_TRUE(logger.messages().empty());
  for (std::size_t i = 1; i < records.size(); ++i) {
    // The lookup takes the first record at or above a temperature, which relies on rising records;
    // of two equal ones, the second could not be reached.
    ASSERT_LT(records[i - 1].temperature, records[i].temperature) << i;
  }
  const StarColor cool = format.getColorForTemperature(3000.f);
  const StarColor sun = format.getColorForTemperature(n);
  const StarColor hot = format.getColorForTemperature(30000.f);
  EXPECT_GT(cool.r, cool.b);
  EXPECT_GT(hot.b, hot.r);
  EXPECT_GE(sun.temperature, 5778.f);
  EXPECT_GT(sun.r, 0.9f);
  EXPECT_GT(sun.g, 0.8f);
  for (const StarColor& c : records) {
    for (float component : {c.r, c.g, c.b}) {
      // Written as two comparisons joined by &&, so a NaN component fails too.
      ASSERT_TRUE(component >= 0.f && component <= 1.f) << c.temperature;
    }
  }
}

TEST(StarColorTable, MissingFileIsLoggedAndStarsAreWhite) {
  const DirectoryFolders folders("", "/nonexistent");
  MemoryLogger logger;
  const NumberFormat format(NumberFormatContext{.folders = &folders, .logger = &logger});
  EXPECT_EQ(format.getColorForTemperature(4000.f), StarColorTable::kFallback);
  EXPECT_TRUE(logger.contains("starcolors.binary"));
}

TEST(NumberFormatShared, OneInstance) {
  EXPECT_EQ(&NumberFormat::sharedNumberFormat(), &NumberFormat::sharedNumberFormat());
}

// The shared instance outlives whoever gave it its services (an application made twice in one
// process): it follows each new context and never reads the services of an earlier one.
TEST(NumberFormatShared, FollowsEveryNewContext) {
  RecordingLabel label;
  NumberFormat& shared = NumberFormat::sharedNumberFormat();
  {
    // This table dies at the closing brace while the shared formatter still refers to it; nothing
    // is formatted until the next context is in place.
    MemoryStringTable first;
    first.add(NumberFormat::kUnitsTable, "km", "first km");
    NumberFormat::setSharedContext(NumberFormatContext{.strings = &first});
    shared.setDistanceKM(10.f, label);
    EXPECT_EQ(label.unit, "first km");
  }
  MemoryStringTable second;
  second.add(NumberFormat::kUnitsTable, "km", "second km");
  NumberFormat::setSharedContext(NumberFormatContext{.strings = &second});
  shared.setDistanceKM(10.f, label);
  EXPECT_EQ(label.unit, "second km");
  // Drops the pointer to second before that table goes out of scope, and leaves the defaults for
  // tests that run later.
  NumberFormat::setSharedContext({});
  shared.setDistanceKM(10.f, label);
  EXPECT_EQ(label.unit, "km") << "the built-in defaults";
}

}  // namespace
}  // namespace halvorn
