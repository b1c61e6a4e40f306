#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace halvorn {

enum class DateStyle { None, Short, Medium, Long };
enum class TimeStyle { None, Short };

// A moment in whole seconds: unlike the clock's own nanoseconds, which end in 2262, it holds every
// year a calendar writes.
using CalendarTime = std::chrono::sys_seconds;

// How numbers and dates are written for the user: the decimal separator, digit grouping and date
// words of a locale. The application hands in one backed by the platform's locale; the core's own
// `FixedNumberFormatLocale` writes English with fixed separators, which tests pin.
class NumberFormatLocale {
 public:
  virtual ~NumberFormatLocale() = default;
  // `value` with exactly `decimals` digits after the separator, as "%.*f" writes it.
  virtual std::string formatFixed(double value, int decimals) const = 0;
  // An integer with the locale's digit grouping.
  virtual std::string formatInteger(long value) const = 0;
  // A point in time in the local time zone.
  virtual std::string formatDate(CalendarTime when, DateStyle date, TimeStyle time) const = 0;
};

// English (United States) words and order; separators and time zone as given.
class FixedNumberFormatLocale : public NumberFormatLocale {
 public:
  struct Options {
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    // Offset of the local time zone from UTC; none means the process's own time zone.
    std::optional<std::chrono::minutes> utcOffset{};
  };
  FixedNumberFormatLocale() = default;
  explicit FixedNumberFormatLocale(Options options) : options_(std::move(options)) {}

  std::string formatFixed(double value, int decimals) const override;
  std::string formatInteger(long value) const override;
  std::string formatDate(CalendarTime when, DateStyle date, TimeStyle time) const override;

 private:
  Options options_;
};

// The argument of one conversion of `formatLocalized`.
using FormatArgument = std::variant<double, long, std::string>;

// A printf-style format filled through a locale: "%.Nf" and "%f" take numbers (locale separator),
// "%d" and "%i" integers (locale grouping), "%@" and "%s" texts, "%%" a percent sign. The format
// may come from a translation, so it never reaches the C library: a conversion it does not know,
// or one without an argument left, stays as written.
std::string formatLocalized(const NumberFormatLocale& locale, std::string_view format,
                            const std::vector<FormatArgument>& arguments);

}  // namespace halvorn
