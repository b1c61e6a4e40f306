/*
 * Writes numbers and dates as English text with configurable separators, and fills printf-like
 * formats through any locale. formatLocalized walks the format once, takes arguments in order and
 * passes numbers to the locale's formatFixed and formatInteger, so separators are decided there
 * and not in the format. The fixed locale keeps no state beyond its options; without a UTC offset
 * in them, dates follow the time zone of the process.
 */
#include "catalogue/NumberFormatLocale.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace halvorn {
namespace {

constexpr std::array<const char*, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// The month counts from 0, as tm_mon does; 8 gives "Sep".
std::string monthAbbreviation(int month) { return std::string(kMonthNames[month]).substr(0, 3); }

}  // namespace

std::string FixedNumberFormatLocale::formatFixed(double value, int decimals) const {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  // std::to_chars ignores the C locale, which Qt sets from the environment at start-up.
  std::array<char, 400> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::fixed, decimals);
  std::string text(buffer.data(), result.ptr);
  // to_chars writes a point whatever the locale, and none at all for 0 decimals. The separator
  // that replaces it may be longer than one character.
  const auto point = text.find('.');
  if (point != std::string::npos) text.replace(point, 1, options_.decimalSeparator);
  return text;
}

// Groups the digits of the finished text instead of negating the number, so the smallest long
// needs no special case.
std::string FixedNumberFormatLocale::formatInteger(long value) const {
  const std::string digits = std::to_string(value);
  const bool negative = value < 0;
  const std::string_view body = std::string_view(digits).substr(negative ? 1 : 0);
  std::string text = negative ? "-" : "";
  for (std::size_t i = 0; i < body.size(); ++i) {
    // A separator goes in where the digits left are a multiple of three: 1234567 gets one with 6
    // left and one with 3 left, giving 1,234,567 with a comma. The test on i keeps 123 from
    // starting with one.
    if (i > 0 && (body.size() - i) % 3 == 0) text += options_.groupSeparator;
    text += body[i];
  }
  return text;
}

std::string FixedNumberFormatLocale::formatDate(CalendarTime when, DateStyle date,
                                                TimeStyle time) const {
  std::tm local{};
  // With a fixed offset the time is shifted first and then split as if it were UTC, so the result
  // does not depend on the time zone of the machine.
  if (options_.utcOffset) {
    const std::time_t shifted = (when + *options_.utcOffset).time_since_epoch().count();
    gmtime_r(&shifted, &local);
  } else {
    const std::time_t t = when.time_since_epoch().count();
    localtime_r(&t, &local);
  }
  const int year = local.tm_year + 1900;
  std::string dateText;
  // For 7 March 2024 the styles give "3/7/24", "Mar 7, 2024" and "March 7, 2024"; None leaves the
  // text empty, which the joining below relies on.
  switch (date) {
    case DateStyle::None:
      break;
    case DateStyle::Short: {
      std::array<char, 32> buffer{};
      std::snprintf(buffer.data(), buffer.size(), "%d/%d/%02d", local.tm_mon + 1, local.tm_mday,
                    year % 100);
      dateText = buffer.data();
      break;
    }
    case DateStyle::Medium:
      dateText = monthAbbreviation(local.tm_mon) + " " + std::to_string(local.tm_mday) + ", " +
                 std::to_string(year);
      break;
    case DateStyle::Long:
      dateText = std::string(kMonthNames[local.tm_mon]) + " " + std::to_string(local.tm_mday) +
                 ", " + std::to_string(year);
      break;
  }
  std::string timeText;
  if (time == TimeStyle::Short) {
    // Hours 0 and 12 both show as 12: 00:05 is "12:05 AM", 12:05 is "12:05 PM" and 13:05 is "1:05
    // PM".
    const int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    std::array<char, 32> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%d:%02d %s", hour12, local.tm_min,
                  local.tm_hour < 12 ? "AM" : "PM");
    timeText = buffer.data();
  }
  // With only one part there is no joining word, and with neither the result is empty.
  if (dateText.empty()) return timeText;
  if (timeText.empty()) return dateText;
  return dateText + (date == DateStyle::Short ? ", " : " at ") + timeText;
}

// Arguments have no positions: each conversion that is carried out takes the next one. Surplus
// arguments are ignored, and placeholders left without one stay in the text as written.
std::string formatLocalized(const NumberFormatLocale& locale, std::string_view format,
                            const std::vector<FormatArgument>& arguments) {
  std::string out;
  std::size_t next = 0;
  // A string argument has no number and becomes NaN.
  const auto asDouble = [](const FormatArgument& a) {
    if (const double* d = std::get_if<double>(&a)) return *d;
    if (const long* l = std::get_if<long>(&a)) return static_cast<double>(*l);
    return std::nan("");
  };
  std::size_t i = 0;
  while (i < format.size()) {
    const char c = format[i];
    if (c != '%') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '%') {
      out += '%';
      i += 2;
      continue;
    }
    // %[.precision](f|d|i|@|s); anything else is copied as it stands.
    std::size_t j = i + 1;
    // -1 means that no precision was given; a bare point, as in "%.f", means 0. At most two digits
    // are read.
    int precision = -1;
    if (j < format.size() && format[j] == '.') {
      ++j;
      precision = 0;
      const std::size_t digitsStart = j;
      while (j < format.size() && format[j] >= '0' && format[j] <= '9' && j - digitsStart < 2) {
        precision = precision * 10 + (format[j] - '0');
        ++j;
      }
    }
    // Copies only the percent sign and any precision. The loop then resumes at the conversion
    // letter and copies it as ordinary text, so "%.2f" without an argument comes out unchanged.
    if (j >= format.size() || next >= arguments.size()) {
      out += format.substr(i, j - i);
      i = j;
      continue;
    }
    const char conversion = format[j];
    const FormatArgument& argument = arguments[next];
    if (conversion == 'f') {
      out += locale.formatFixed(asDouble(argument), precision < 0 ? 6 : precision);
    } else if ((conversion == 'd' || conversion == 'i') && precision < 0) {
      const double d = asDouble(argument);
      // Only what a long holds converts; anything else is written as a plain number.
      constexpr double kLongRange = 9.2e18;
      // The fraction is cut, not rounded: 2.9 gives 2. The range is tested first because casting a
      // double outside it is undefined.
      out += std::isfinite(d) && std::fabs(d) < kLongRange
                 ? locale.formatInteger(static_cast<long>(d))
                 : locale.formatFixed(d, 0);
    } else if ((conversion == '@' || conversion == 's') && precision < 0) {
      if (const std::string* s = std::get_if<std::string>(&argument)) {
        // Copied as it is; a percent sign inside the argument is not read as a placeholder.
        out += *s;
      } else if (const long* l = std::get_if<long>(&argument)) {
        // Unlike %d, this adds no group separators: 1234 stays "1234".
        out += std::to_string(*l);
      } else {
        out += locale.formatFixed(asDouble(argument), 0);
      }
    } else {
      // An unknown letter, or a precision on anything but f, is copied whole and uses up no
      // argument, so the next placeholder still gets it.
      out += format.substr(i, j - i + 1);
      i = j + 1;
      continue;
    }
    ++next;
    i = j + 1;
  }
  return out;
}

}  // namespace halvorn
