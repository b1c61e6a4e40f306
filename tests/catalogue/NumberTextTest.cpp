// Catalogue numbers must read to the very double the C library gives in the C locale, whichever
// way the reader takes to get there.
#include <gtest/gtest.h>
#include <locale.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "catalogue/NumberText.h"

namespace halvorn {
namespace {

// The reference value. The locale is named explicitly so that the decimal point is a dot whatever
// the process has set, and it is created once and kept for all calls.
double cLibraryValue(const std::string& text) {
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return strtod_l(text.c_str(), nullptr, cLocale);
}

// Comparing bytes tells -0 from 0, which == would treat as equal.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// 9007199254740993 is 2^53 + 1, halfway between two doubles, and rounds to the even one, ...992.
// Reading stops where the number ends: 1e gives 1 and 3.14.15 gives 3.14. 1e400 overflows to
// infinity, 1e-400 underflows to 0.
TEST(NumberText, ReadsAsTheCLibrary) {
  const char* const texts[] = {"0",
                               "-0",
                               "1.5",
                               "  42.25abc",
                               "0.1",
                               "0.30000000000000004",
                               "123456789012345678",
                               "9007199254740993",
                               "1234567890123456789012",
                               "0.000000000000000000000001",
                               "5.",
                               ".5",
                               "-.25",
                               "+7.125",
                               "1e-04",
                               "2.5E3",
                               "1e",
                               "3.14.15",
                               "00000000000000000000000012.5",
                               "1.0000000000000000000000000",
                               "4.35-0.2",
                               "1e400",
                               "1e-400"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(sameBits(readNumber(text), cLibraryValue(text)));
  }
}

// A C library reads these as infinities and NaNs; catalogue text that does not begin with a number
// reads as 0.
TEST(NumberText, WordsReadAsZero) {
  for (const char* text : {"inf", "-inf", "+INF", "infinity", " Infinity", "nan", "-NaN",
                           "nan(0x7ff)", "nan()", "in", "", ".", "-", "+.", "e5", "-e5"}) {
    SCOPED_TRACE(text);
    // Positive zero is required even after a minus sign, whereas the text -0 above keeps its sign.
    EXPECT_TRUE(sameBits(readNumber(text), 0.0)) << readNumber(text);
  }
}

TEST(NumberText, ReadsPrintedDoublesAsTheCLibrary) {
  // A fixed seed gives the same generator output on each run, so a failure can be repeated.
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int i = 0; i < 20000; ++i) {
    // Magnitudes run from 1e-12 up to 1e12 in either sign. Small ones make %g print an exponent
    // and %.3f print 0.000 or -0.000; 17 digits can exceed what a double's 53 bits hold exactly.
    const double value = std::pow(10.0, unit(random) * 24 - 12) * (unit(random) < 0.5 ? -1 : 1);
    char text[64];
    switch (i % 5) {
      case 0:
        std::snprintf(text, sizeof text, "%.17g", value);
        break;
      case 1:
        std::snprintf(text, sizeof text, "%.6g", value);
        break;
      case 2:
        std::snprintf(text, sizeof text, "%.4g", value);
        break;
      case 3:
        std::snprintf(text, sizeof text, "%.3f", value);
        break;
      default:
        std::snprintf(text, sizeof text, "%.10f", value);
        break;
    }
    SCOPED_TRACE(text);
    ASSERT_TRUE(sameBits(readNumber(text), cLibraryValue(text)));
  }
}

// Only the value counts here, so a negative zero would pass too. In --1 the second sign stands
// where a digit is needed, so no number begins.
TEST(NumberText, TextWithoutANumberReadsAsZero) {
  for (const char* text : {"", "abc", ".", "-", "--1", "-.", " e5"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(readNumber(text), 0.0);
  }
}

}  // namespace
}  // namespace halvorn
