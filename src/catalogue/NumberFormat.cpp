/*
 * Turns catalogue quantities into label contents or plain texts in the unit the user's taps have
 * chosen. A typical setter reads the quantity's counter, maps it to a step of the unit cycle,
 * scales value, errors and limits together and hands them to the label with the translated unit;
 * dates and sky angles are built as text through the locale. Default services are filled in before
 * anything is formatted, so these paths use strings, locale and clock without a null test. The
 * shared instance, its context and their mutex live in function-local statics, so a context can be
 * set before or after the first use.
 */
#include "catalogue/NumberFormat.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <mutex>
#include <numbers>
#include <optional>

namespace halvorn {
namespace {

constexpr const char* kMissing = "N/A";
constexpr float kKelvinToCelsius = 273.16f;
constexpr float kFahrenheitPerKelvin = 1.8f;
constexpr float kFahrenheitOffset = 459.67f;
constexpr float kDegreesPerRadian = 57.29578f;
constexpr int kSecondsPerDay = 86400;
// The dates shown: from the first day of the year 1 to the last of the year 9999 (UTC).
constexpr CalendarTime kFirstCalendarDay{
    std::chrono::sys_days{std::chrono::year{1} / std::chrono::January / 1}};
// Exclusive: the first instant of the year 10000, so that the last second of 9999 still counts as
// a date.
constexpr CalendarTime kEndOfCalendar{
    std::chrono::sys_days{std::chrono::year{10000} / std::chrono::January / 1}};
// About 13751 seconds of time to the radian: a quarter turn gives 21600, which is 6 hours.
constexpr double kSecondsOfTimePerRadian = kSecondsPerDay / (2.0 * std::numbers::pi);
// About 206265 seconds of arc to the radian: a quarter turn gives 324000, which is 90 degrees.
constexpr double kSecondsOfArcPerRadian = 180.0 * 3600.0 / std::numbers::pi;

// The whole seconds (of time or of arc) in an angle, cut as the catalogue's texts are. The angle
// is stored as a 32-bit float, whose rounding can put a whole second of the text a hair below
// itself ("05 27 05" reads back as 4.99999 seconds): a value within one step of the float below
// the next second counts as that second. In double, so that no value can overflow.
double wholeSecondsIn(float radians, double secondsPerRadian) {
  // The gap from this magnitude to the next float, positive for negative angles too. Between 1 and
  // 2 radians it is about 1.2e-7, or 0.0016 seconds of time, far too little to move a text that is
  // not already at the edge of a second.
  const float step = std::nextafter(std::fabs(radians), std::numeric_limits<float>::infinity()) -
                     std::fabs(radians);
  return std::floor((double(radians) + double(step)) * secondsPerRadian);
}

// Hours (or degrees), minutes and seconds of a whole number of seconds, each counted down.
struct Sexagesimal {
  double units, minutes, seconds;
};

// Expects a whole number. 19625 gives 5, leaves 1625, then 27 and 5. Because of the floor only the
// units can be negative: -1 becomes -1, 59, 59, so a caller that wants a plain sign must pass the
// magnitude.
Sexagesimal sexagesimalOf(double wholeSeconds) {
  constexpr double kPerMinute = 60.0;
  constexpr double kPerUnit = 3600.0;
  const double units = std::floor(wholeSeconds / kPerUnit);
  const double rest = wholeSeconds - units * kPerUnit;
  const double minutes = std::floor(rest / kPerMinute);
  return {units, minutes, rest - minutes * kPerMinute};
}

// Returns the key itself whatever the table, so every key must be readable as English text.
class UntranslatedStrings : public StringTable {
 public:
  std::string translate(const std::string&, const std::string& key) const override { return key; }
};

class ProcessClock : public Clock {
 public:
  std::chrono::system_clock::time_point now() const override {
    return std::chrono::system_clock::now();
  }
};

// Fills the three services that are used without a null test; settings, folders and logger may
// stay null and are tested where they are used. The fallbacks are static because the context keeps
// bare pointers to them.
NumberFormatContext withDefaults(NumberFormatContext context) {
  static const UntranslatedStrings strings;
  static const FixedNumberFormatLocale locale;
  static const ProcessClock clock;
  if (context.strings == nullptr) context.strings = &strings;
  if (context.locale == nullptr) context.locale = &locale;
  if (context.clock == nullptr) context.clock = &clock;
  return context;
}

// The file is opened at its end, so the first position read is its size. An empty file gives an
// empty string, while one that cannot be opened, measured or read in full gives no value.
std::optional<std::string> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamoff size = in.tellg();
  if (size < 0) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.seekg(0);
  if (!in.read(bytes.data(), size)) return std::nullopt;
  return bytes;
}

// A missing folder service, an unknown resource and an unreadable file all end the same way: one
// log line, if there is a logger, and an empty table.
StarColorTable loadStarColors(const NumberFormatContext& context) {
  // Without folders there is no bundle to read: the stars stay white.
  const std::optional<std::string> path =
      context.folders != nullptr ? context.folders->pathForResource("starcolors", "binary")
                                 : std::nullopt;
  const std::optional<std::string> bytes = path ? readFile(*path) : std::nullopt;
  if (!bytes) {
    if (context.logger != nullptr) {
      context.logger->log("Star colour table starcolors.binary is missing; stars are drawn white.");
    }
    return {};
  }
  // Only a notice: the bytes are passed on below either way.
  if (bytes->size() % StarColorTable::kRecordSize != 0 && context.logger != nullptr) {
    context.logger->log("Star colour table starcolors.binary ends in a partial record, ignored.");
  }
  return StarColorTable::fromBytes(*bytes);
}

// For units that differ by a pure ratio, since errors and limits take the same factor as the
// value. Missing fields are NaN and stay NaN. The product is formed in double and rounded to float
// once.
FloatE scaled(const FloatE& q, double factor) {
  const auto f = [factor](float x) { return static_cast<float>(static_cast<double>(x) * factor); };
  return {f(q.value), f(q.error_minus), f(q.error_plus), f(q.lowerlimit), f(q.upperlimit)};
}

DoubleE scaled(const DoubleE& q, double factor) {
  return {q.value * factor, q.error_minus * factor, q.error_plus * factor, q.lowerlimit * factor,
          q.upperlimit * factor};
}

// These three accessors hold function-local statics, built on first call, so they work whatever
// the order in which other static objects are set up.
std::mutex& sharedMutex() {
  static std::mutex mutex;
  return mutex;
}
NumberFormatContext& sharedContext() {
  static NumberFormatContext context;
  return context;
}
// Null until the shared instance is first used, which lets setSharedContext see whether there is
// one to update without creating it.
NumberFormat*& sharedInstance() {
  static NumberFormat* instance = nullptr;
  return instance;
}

}  // namespace

// The star colours are loaded from the completed context_, so context_ must stay declared before
// colors_ in the class.
NumberFormat::NumberFormat(const NumberFormatContext& context)
    : context_(withDefaults(context)), colors_(loadStarColors(context_)) {
  if (context_.settings != nullptr) {
    hideErrorBars_.store(context_.settings->boolForKey(kHideErrorBarsKey));
  }
}

// Storing the context and updating a live instance happen under one lock: a first use at the same
// moment either starts with this context or is updated to it. Formatting does not take the lock,
// so it does not protect a setter that is running.
void NumberFormat::setSharedContext(const NumberFormatContext& context) {
  std::lock_guard lock(sharedMutex());
  sharedContext() = context;
  if (NumberFormat* shared = sharedInstance()) shared->adoptContext(context);
}

// The static's initialiser runs once, even when several threads arrive together. The lock is held
// while the constructor loads the colours and the setting, so the folders, logger and settings it
// calls must not call setSharedContext or this function in turn.
NumberFormat& NumberFormat::sharedNumberFormat() {
  static NumberFormat* const shared = [] {
    std::lock_guard lock(sharedMutex());
    sharedInstance() = new NumberFormat(sharedContext());
    return sharedInstance();
  }();
  return *shared;
}

// Runs with the shared mutex held. A context without folders keeps the colours already loaded, and
// one without settings keeps the present choice about error bars.
void NumberFormat::adoptContext(const NumberFormatContext& context) {
  context_ = withDefaults(context);
  // The unit counters stay: they belong to the running process, not to its surroundings.
  if (context_.folders != nullptr) colors_ = loadStarColors(context_);
  if (context_.settings != nullptr) {
    hideErrorBars_.store(context_.settings->boolForKey(kHideErrorBarsKey));
  }
}

std::string NumberFormat::unitText(std::string_view key) const {
  return context_.strings->translate(kUnitsTable, std::string(key));
}

// The index must already lie within the quantity's cycle. It is passed in rather than read from
// the counter, because mass and radius start small planets one step further on.
void NumberFormat::setInUnit(UnitCounter quantity, int index, const FloatE& value,
                             QuantityLabel& label) const {
  const Unit& unit = unitCycle(quantity)[index];
  label.setFloatE(scaled(value, unit.factor), unitText(unit.key), hideErrorBars());
}

// The setters made here take their step straight from the counter. Quantities with a shifted
// start, double precision, a date or a temperature offset have methods of their own below.
#define HALVORN_CYCLED_SETTER(Method, quantity)                                              \
  void NumberFormat::Method(const FloatE& value, QuantityLabel& label) const {               \
    setInUnit(quantity, cycleIndex(counter(quantity), cycleLength(quantity)), value, label); \
  }
HALVORN_CYCLED_SETTER(setDistance, UnitCounter::distance)
HALVORN_CYCLED_SETTER(setStellarMass, UnitCounter::stellarMass)
HALVORN_CYCLED_SETTER(setStellarAge, UnitCounter::stellarAge)
HALVORN_CYCLED_SETTER(setSemiMajorAxis, UnitCounter::semiMajorAxis)
HALVORN_CYCLED_SETTER(setDensity, UnitCounter::density)
HALVORN_CYCLED_SETTER(setStellarRadius, UnitCounter::stellarRadius)
#undef HALVORN_CYCLED_SETTER

void NumberFormat::setMass(const FloatE& value, QuantityLabel& label) const {
  // Small planets start in Earth masses.
  const bool small = static_cast<double>(value.value) < kSmallPlanetMass;
  // With the counter at 0 a small planet is at step 1 and a large one at step 0; each tap moves
  // both on by one. The sum is widened first, so the largest 32-bit counter can still take the
  // extra step. A NaN mass compares as not small.
  const std::int64_t step = std::int64_t{toggle_mass()} + (small ? 1 : 0);
  setInUnit(UnitCounter::mass, cycleIndex(step, cycleLength(UnitCounter::mass)), value, label);
}

// Like setMass, this judges the size on the value as given, before any conversion, so the starting
// step does not depend on the unit on display. A NaN radius is not small.
void NumberFormat::setRadius(const FloatE& value, QuantityLabel& label) const {
  const bool small = static_cast<double>(value.value) < kSmallPlanetRadius;
  // Small planets start in Earth radii.
  const std::int64_t step = std::int64_t{toggle_radius()} + (small ? 1 : 0);
  setInUnit(UnitCounter::radius, cycleIndex(step, cycleLength(UnitCounter::radius)), value, label);
}

// Bypasses setInUnit, which takes single precision: the period is scaled in double, and only the
// label narrows it.
void NumberFormat::setPeriod(const DoubleE& value, QuantityLabel& label) const {
  const Unit& unit =
      unitCycle(UnitCounter::period)[cycleIndex(toggle_period(), cycleLength(UnitCounter::period))];
  label.setDoubleE(scaled(value, unit.factor), unitText(unit.key), hideErrorBars());
}

void NumberFormat::setTimeInterval(const FloatE& value, QuantityLabel& label) const {
  const int index = cycleIndex(toggle_timeInterval(), cycleLength(UnitCounter::timeInterval));
  if (index == 0) {
    // Tested ahead of the range check, which would also reject NaN but replace the whole quantity,
    // and with it the errors and limits, by feNAN.
    if (std::isnan(value.value)) {
      label.setFloatE(value, std::string(), hideErrorBars());
      return;
    }
    // In double seconds from the epoch: the clock's own type ends in 2262.
    using Seconds = std::chrono::duration<double>;
    // The interval is in days: 1.5 adds 129600 seconds to the present time.
    const double target =
        std::chrono::duration_cast<Seconds>(context_.clock->now().time_since_epoch()).count() +
        static_cast<double>(value.value) * kSecondsPerDay;
    // Must come before the conversion to an integer below, which is undefined for a double that
    // does not fit. An infinite interval fails here as well.
    if (!(target >= double(kFirstCalendarDay.time_since_epoch().count()) &&
          target < double(kEndOfCalendar.time_since_epoch().count()))) {
      // A date no calendar writes shows as a missing one.
      label.setFloatE(feNAN, std::string(), hideErrorBars());
      return;
    }
    // Floor keeps times before 1970 going backwards: -0.5 seconds becomes -1, where a plain cast
    // would give 0.
    const CalendarTime when{std::chrono::seconds(static_cast<long long>(std::floor(target)))};
    label.setText(context_.locale->formatDate(when, DateStyle::Medium, TimeStyle::Short));
    return;
  }
  setInUnit(UnitCounter::timeInterval, index, value, label);
}

void NumberFormat::setTemperature(const FloatE& kelvin, QuantityLabel& label) const {
  FloatE q = kelvin;
  std::string unit;
  switch (cycleIndex(toggle_temperature(), cycleLength(UnitCounter::temperature))) {
    case 0:
      unit = "K";
      break;
    case 1:
      // Errors are differences and stay as they are.
      q.value -= kKelvinToCelsius;
      q.lowerlimit -= kKelvinToCelsius;
      q.upperlimit -= kKelvinToCelsius;
      unit = "°C";
      break;
    default:
      // A difference of 1 K is 1.8 °F, so errors are scaled too, but only the value and the limits
      // are then shifted. 300 K with an error of 10 K becomes 540 - 459.67 = 80.33 °F with an
      // error of 18.
      for (float* field : {&q.value, &q.error_minus, &q.error_plus, &q.lowerlimit, &q.upperlimit}) {
        *field *= kFahrenheitPerKelvin;
      }
      q.value -= kFahrenheitOffset;
      q.lowerlimit -= kFahrenheitOffset;
      q.upperlimit -= kFahrenheitOffset;
      unit = "°F";
      break;
  }
  label.setFloatE(q, unit, hideErrorBars());
}

void NumberFormat::setEccentricity(const FloatE& value, QuantityLabel& label) const {
  label.setFloatE(value, std::string(), hideErrorBars());
}

void NumberFormat::setStellarMagnitudeV(const FloatE& value, QuantityLabel& label) const {
  label.setFloatE(value, std::string(), hideErrorBars());
}

void NumberFormat::setStellarMetallicity(const FloatE& value, QuantityLabel& label) const {
  label.setFloatE(value, "[Fe/H]", hideErrorBars());
}

void NumberFormat::setSurfaceGravity(const FloatE& value, QuantityLabel& label) const {
  label.setFloatE(value, "g", hideErrorBars());
}

// Has no unit counter: the angle is always shown in degrees, its errors and limits converted by
// the same factor.
void NumberFormat::setInclination(const FloatE& radians, QuantityLabel& label) const {
  FloatE q = radians;
  for (float* field : {&q.value, &q.error_minus, &q.error_plus, &q.lowerlimit, &q.upperlimit}) {
    *field *= kDegreesPerRadian;
  }
  label.setFloatE(q, "°", hideErrorBars());
}

// NaN marks the errors and limits as absent, so only the value is passed on.
void NumberFormat::setDistanceKM(float km, QuantityLabel& label) const {
  label.setFloatE({km, kFloatNaN, kFloatNaN, kFloatNaN, kFloatNaN}, unitText("km"),
                  hideErrorBars());
}

// Right ascension and declination have separate counters but share the last two forms, decimal
// degrees and radians. They differ in the first: 1.5708 rad reads "6h 0m 0s" as a right ascension,
// and -0.5 rad reads "-28° 38' 52''" as a declination.
std::string NumberFormat::angle(float x, UnitCounter quantity) const {
  const NumberFormatLocale& locale = *context_.locale;
  switch (cycleIndex(counter(quantity), cycleLength(quantity))) {
    case 0:
      if (quantity == UnitCounter::rightAscension) {
        // Seconds are cut, not rounded; hours are counted down from a negative angle.
        const Sexagesimal time = sexagesimalOf(wholeSecondsIn(x, kSecondsOfTimePerRadian));
        return formatLocalized(locale, "%.0fh %.0fm %.0fs",
                               {time.units, time.minutes, time.seconds});
      } else {
        // The sign rides on the degrees, so a declination just south of 0 shows "-0".
        const Sexagesimal arc = sexagesimalOf(wholeSecondsIn(std::fabs(x), kSecondsOfArcPerRadian));
        // The conversion has to be %.0f: it keeps the sign of a negative zero, which %d would lose
        // on the way to a long.
        return formatLocalized(locale, "%.0f° %.0f' %.0f''",
                               {arc.units * (x < 0.f ? -1.0 : 1.0), arc.minutes, arc.seconds});
      }
    case 1:
      return formatLocalized(locale, "%.4f°", {double(x) * 180.0 / std::numbers::pi});
    default:
      return formatLocalized(locale, "%.4f rad", {double(x)});
  }
}

// Exactly 0 is taken as the mark of a missing coordinate, here and in getDeclination.
std::string NumberFormat::getRightAscension(float radians) const {
  if (radians == 0.f) return kMissing;
  return angle(radians, UnitCounter::rightAscension);
}

std::string NumberFormat::getDeclination(float radians) const {
  if (radians == 0.f) return kMissing;
  return angle(radians, UnitCounter::declination);
}

// Both bounds equal to 1 mean that no zone is known. The format is itself the translation key, so
// a translation must keep two number placeholders, inner bound first, because arguments are used
// up from left to right.
std::string NumberFormat::getHZWithInner(float inner, float outer) const {
  if (inner == 1.f && outer == 1.f) return kMissing;
  return formatLocalized(*context_.locale, unitText("%.2f-%.2f AU"),
                         {double(inner), double(outer)});
}

// Written without the locale, which could put a group separator into 2014. Years below 1000 are
// padded on the left to four characters, so 987 becomes " 987".
std::string NumberFormat::getDiscoveryYear(long year) const {
  if (year <= 0) return kMissing;
  std::string text = std::to_string(year);
  if (text.size() < 4) text.insert(0, 4 - text.size(), ' ');
  return text;
}

std::string NumberFormat::getNumberOfPlanetsInSystem(long count) const {
  if (count <= 0) return kMissing;
  return context_.locale->formatInteger(count);
}

std::string NumberFormat::getString(const std::string& text) const {
  return text.empty() ? kMissing : text;
}

}  // namespace halvorn
