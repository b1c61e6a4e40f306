/*
 * Feeds quantities to a NotationLabel and compares the text pieces it splits them into: value,
 * unit, power of ten and errors. A quantity goes in through setFloatE(), or through setDoubleE()
 * for double input; pieces() then gives the strings, and getText() equals the value piece. The
 * main table covers the choice of scaling and decimals. The later tests cover what happens when a
 * label is used again, when it has another alignment and when the locale changes the separators.
 */
#include <gtest/gtest.h>

#include "catalogue/NumberFormatNotation.h"

namespace halvorn {
namespace {

// NaN stands for a missing value, error or limit in the tables below.
const float n = kFloatNaN;

TEST(NotationLabel, PiecesOfQuantities) {
  struct Case {
    const char* name;
    // The five numbers are value, minus error, plus error, lower limit and upper limit, in that
    // order.
    FloatE quantity;
    bool hideErrors;
    // Pieces a case does not name stay empty, so the comparison also fails on a piece that should
    // not be there.
    NotationPieces expected;
  };
  // The first case divides 123456 and 2000 by 10^5: the error becomes 0.02, two decimals are
  // enough to show it, and the value reads 1.23. Without errors, 0.0005 becomes 5.00 times 10^-4.
  // An error that rounds to zero at four decimals loses its piece, as 0.00001 does beside 1234.5.
  const Case cases[] = {
      {"large value, symmetric errors: scientific with parentheses",
       {123456.f, 2000.f, 2000.f, n, n},
       false,
       {.exp0 = "(\u2009",
        .exp1 = "\u2009)\u22C510",
        .exp2 = "5",
        .error = "\u00B1\u20090.02",
        .data = "1.23",
        .unit = "km"}},
      {"large value, errors hidden: same decimals, no parentheses",
       {123456.f, 2000.f, 2000.f, n, n},
       true,
       {.exp1 = "\u2009\u22C510", .exp2 = "5", .data = "1.23", .unit = "km"}},
      {"small value without errors: two more decimals",
       {0.0005f, n, n, n, n},
       false,
       {.exp1 = "\u2009\u22C510", .exp2 = "-4", .data = "5.00", .unit = "km"}},
      {"negative values are never scaled",
       {-5.f, n, n, n, n},
       false,
       {.data = "-5.00", .unit = "km"}},
      {"half", {0.5f, n, n, n, n}, false, {.data = "0.500", .unit = "km"}},
      {"small negative value: four decimals, not scaled",
       {-0.0001f, n, n, n, n},
       false,
       {.data = "-0.0001", .unit = "km"}},
      {"equal errors collapse",
       {2.5f, 0.12f, 0.12f, n, n},
       false,
       {.error = "\u00B1\u20090.12", .data = "2.50", .unit = "km"}},
      {"different errors stay stacked",
       {2.5f, 0.12f, 0.15f, n, n},
       false,
       {.errorMinus = "\u22120.12", .errorPlus = "+0.15", .data = "2.50", .unit = "km"}},
      {"only a plus error",
       {2.5f, n, 0.3f, n, n},
       false,
       {.errorPlus = "+0.30", .data = "2.50", .unit = "km"}},
      {"only a minus error",
       {2.5f, 0.3f, n, n, n},
       false,
       {.errorMinus = "\u22120.30", .data = "2.50", .unit = "km"}},
      {"upper limit", {n, n, n, n, 13.2f}, false, {.data = "<\u200513.2000", .unit = "km"}},
      {"lower limit", {n, n, n, 2.f, n}, false, {.data = ">\u20052.0000", .unit = "km"}},
      {"both limits: the lower one is shown",
       {n, n, n, 2.f, 13.2f},
       false,
       {.data = ">\u20052.0000", .unit = "km"}},
      {"both limits: the power of ten follows the limit shown",
       {n, n, n, 200000.f, 3.e7f},
       false,
       {.exp1 = "\u2009\u22C510", .exp2 = "5", .data = ">\u20052.0000", .unit = "km"}},
      {"large upper limit",
       {n, n, n, n, 3.e6f},
       false,
       {.exp1 = "\u2009\u22C510", .exp2 = "6", .data = "<\u20053.0000", .unit = "km"}},
      {"zero without errors", {0.f, n, n, n, n}, false, {.data = "0", .unit = "km"}},
      {"zero with both errors",
       {0.f, 0.1f, 0.1f, n, n},
       false,
       {.error = "\u00B1\u20090.1000", .data = "0.0000", .unit = "km"}},
      {"zero error: four decimals, and no error that reads as zero",
       {2.5f, 0.f, 0.f, n, n},
       false,
       {.data = "2.5000", .unit = "km"}},
      {"errors below the four decimals are left out",
       {1234.5f, 0.00001f, 0.00001f, n, n},
       false,
       {.data = "1234.5000", .unit = "km"}},
      {"an error below the decimals goes, the other stays",
       {5.f, 0.00001f, 0.3f, n, n},
       false,
       {.errorPlus = "+0.3000", .data = "5.0000", .unit = "km"}},
      {"scaled errors below the decimals: no parentheses either",
       {123456.f, 0.5f, 0.5f, n, n},
       false,
       {.exp1 = "\u2009\u22C510", .exp2 = "5", .data = "1.2346", .unit = "km"}},
      {"the finer error sets the decimals",
       {12.f, 0.5f, 0.004f, n, n},
       false,
       {.errorMinus = "\u22120.500", .errorPlus = "+0.004", .data = "12.000", .unit = "km"}},
      {"a negative error adds nothing, and no digit shows no error",
       {12.f, -0.004f, 0.5f, n, n},
       false,
       {.data = "12", .unit = "km"}},
      {"9999 is not yet scientific", {9999.f, n, n, n, n}, false, {.data = "9999", .unit = "km"}},
      {"0.001 is not yet scientific",
       {0.001f, n, n, n, n},
       false,
       {.data = "0.0010", .unit = "km"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh label per case keeps pieces of the previous quantity out of the comparison.
    NotationLabel label;
    label.setFloatE(c.quantity, "km", c.hideErrors);
    EXPECT_EQ(label.pieces(), c.expected);
    EXPECT_EQ(label.getText(), c.expected.data);
  }
}

TEST(NotationLabel, TheSmallestSubnormalsAreShownAsZero) {
  // 1.4e-45 halves to 0, whose logarithm has no whole number of decimals. Negative values and
  // errors are never scaled, so they reach the decimals as they are.
  const float tiny = 1.4e-45f;
  const std::pair<FloatE, FloatE> cases[] = {
      {{-tiny, 0.1f, 0.1f, n, n}, {-0.f, 0.1f, 0.1f, n, n}},
      {{-tiny, n, n, n, n}, {-0.f, n, n, n, n}},
      {{1.f, tiny, tiny, n, n}, {1.f, 0.f, 0.f, n, n}},
      {{1.f, 0.1f, tiny, n, n}, {1.f, 0.1f, 0.f, n, n}},
  };
  // The expected text comes from a second label given a true zero, with the sign kept as -0, so
  // the test does not fix how many decimals are shown.
  for (const auto& [tinyCase, zeroCase] : cases) {
    SCOPED_TRACE(testing::Message() << tinyCase.value << " ± " << tinyCase.error_minus);
    NotationLabel expected;
    expected.setFloatE(zeroCase, "km", false);
    NotationLabel label;
    label.setFloatE(tinyCase, "km", false);
    EXPECT_EQ(label.pieces().data, expected.pieces().data);
    EXPECT_EQ(label.pieces().error, expected.pieces().error);
  }
}

TEST(NotationLabel, MissingQuantityIsNotAvailableWhateverTheErrors) {
  NotationLabel label;
  // A complete quantity goes in first, so that a value, error or unit left over from it would show
  // up in the comparison.
  label.setFloatE({2.5f, 0.1f, 0.1f, n, n}, "K", false);
  label.setFloatE({n, 0.1f, 0.1f, n, n}, "K", false);
  EXPECT_EQ(label.pieces(), NotationPieces{.data = "N/A"});
}

TEST(NotationLabel, PlainTextClearsEveryOtherPiece) {
  NotationLabel label;
  // The scaled value, unequal errors and unit fill the other pieces, which setText() then has to
  // empty.
  label.setFloatE({123456.f, 2000.f, 3000.f, n, n}, "km", false);
  label.setText("Jan 5, 2027");
  EXPECT_EQ(label.pieces(), NotationPieces{.data = "Jan 5, 2027"});
}

TEST(NotationLabel, OtherAlignmentsChangeOnlyTheValue) {
  NotationLabel label;
  label.setFloatE({2.5f, 0.12f, 0.15f, n, n}, "km", false);
  const NotationPieces before = label.pieces();
  label.setTextAlignment(0);
  // With alignment 0 the scaled value 1.23 arrives, but the unit stays km and the old stacked
  // errors stay; the power of ten is not filled in either.
  label.setFloatE({123456.f, 2000.f, 2000.f, n, n}, "AU", false);
  NotationPieces expected = before;
  expected.data = "1.23";
  EXPECT_EQ(label.pieces(), expected);
}

TEST(NotationLabel, DoubleQuantitiesAreRoundedToSingle) {
  NotationLabel label;
  label.setDoubleE({365.256363004, 0.0001, 0.0001, kDoubleNaN, kDoubleNaN}, "days", false);
  // The error of 0.0001 asks for four decimals, which turns 365.256363004 into 365.2564.
  EXPECT_EQ(label.getText(), "365.2564");
  EXPECT_EQ(label.pieces().error, "\u00B1\u20090.0001");
}

TEST(NotationLabel, NumbersFollowTheLocale) {
  const FixedNumberFormatLocale german({.decimalSeparator = ",", .groupSeparator = "."});
  // The locale is handed over by address and is declared first, so it outlives the label.
  NotationLabel label(&german);
  label.setFloatE({2.5f, 0.12f, 0.15f, n, n}, "", false);
  EXPECT_EQ(label.getText(), "2,50");
  EXPECT_EQ(label.pieces().errorPlus, "+0,15");
}

}  // namespace
}  // namespace halvorn
