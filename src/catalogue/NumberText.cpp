#include "catalogue/NumberText.h"

#include <locale.h>

#include <charconv>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace halvorn {
namespace {

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view skipSpace(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && isSpace(text[start])) ++start;
  return text.substr(start);
}

// Numbers too large or too small for a double: the C library in the C locale gives ±HUGE_VAL or
// the nearest subnormal, as any reader of such text would expect.
double readOutOfRange(std::string_view text) {
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  const std::string copy(text.substr(0, 512));
  return strtod_l(copy.c_str(), nullptr, cLocale);
}

// Plain decimals of up to 19 significant digits whose value is an integer below 2^53 scaled by a
// power of ten up to 10^22: both are exact doubles, so one multiplication or division rounds
// exactly as a full conversion would. Nearly every number of a catalogue is of this kind; anything
// else (exponents, long mantissas, inf, nan, no digits) answers false and goes the full way.
bool readPlainDecimal(std::string_view text, double& value) {
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  std::uint64_t mantissa = 0;
  int significant = 0;
  int fractionDigits = 0;
  bool anyDigit = false;
  bool point = false;
  std::size_t i = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      anyDigit = true;
      if (point) ++fractionDigits;
      if (mantissa == 0 && c == '0') continue;
      if (++significant > 19) return false;
      mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!anyDigit) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) return false;
  if (mantissa > (std::uint64_t{1} << 53) || fractionDigits > 22) return false;
  value = static_cast<double>(mantissa) / kPowers[fractionDigits];
  return true;
}

}  // namespace

bool isBlank(std::string_view text) { return skipSpace(text).empty(); }

std::string_view trimmed(std::string_view text) {
  text = skipSpace(text);
  std::size_t end = text.size();
  while (end > 0 && isSpace(text[end - 1])) --end;
  return text.substr(0, end);
}

double readNumber(std::string_view text) {
  text = skipSpace(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return 0;
  }
  // A number begins with a digit, or a point and a digit: the C library's words for infinities
  // and NaNs ("inf", "nan(...)") are text like any other.
  const bool beginsWithNumber =
      !text.empty() &&
      (isDigit(text[0]) || (text[0] == '.' && text.size() > 1 && isDigit(text[1])));
  if (!beginsWithNumber) return 0;
  double value = 0;
  if (readPlainDecimal(text, value)) return negative ? -value : value;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (error == std::errc::result_out_of_range) {
    value = readOutOfRange(text);
  } else if (error != std::errc() || end == text.data()) {
    return 0;
  }
  return negative ? -value : value;
}

int readInteger(std::string_view text) {
  text = skipSpace(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  long long value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
    if (value > static_cast<long long>(INT_MAX) + 1) {
      value = static_cast<long long>(INT_MAX) + 1;
    }
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace halvorn
