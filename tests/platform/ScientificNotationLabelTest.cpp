/*
 * Checks how a number with its errors, limits, exponent and unit becomes the text pieces of a
 * label, where they are placed and which pixels they give. setFloatE() fills the pieces,
 * pieceLayout() holds their x positions, and paintNotation() draws the same pieces without a
 * widget. Positions are compared with font metrics, drawings with whole images. The texts follow
 * the default locale, which the process shares, so the fixture pins it for its tests.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QPainter>

#include "catalogue/NumberFormat.h"
#include "platform/ScientificNotationLabel.h"
#include "platform/ScientificNotationLabelLocale.h"

namespace halvorn {
namespace {

// NaN marks a part that is absent. The cases below show the order of the five numbers: value,
// minus error, plus error, lower limit, upper limit.
const float n = kFloatNaN;

class ScientificNotationLabelTest : public testing::Test {
 protected:
  void SetUp() override {
    // QLocale() copies the current default, so that TearDown can put it back for the tests that
    // follow.
    previous_ = QLocale();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  }
  void TearDown() override { QLocale::setDefault(previous_); }
  QLocale previous_;
};

TEST_F(ScientificNotationLabelTest, TextsOfValuesErrorsLimitsAndMissing) {
  struct Case {
    const char* name;
    FloatE quantity;
    const char* data;
    const char* error;
    const char* minus;
    const char* plus;
    const char* exponent;
  };
  // 123456 becomes 1.23 with the exponent 5, and its error is scaled alike: 2000 / 100000 = 0.02.
  // Equal errors share one ± text, while 0.12 and 0.15 fill the minus and plus texts and leave
  // error empty.
  const Case cases[] = {
      {"scientific, symmetric",
       {123456.f, 2000.f, 2000.f, n, n},
       "1.23",
       "\u00B1\u20090.02",
       "",
       "",
       "5"},
      {"stacked errors", {2.5f, 0.12f, 0.15f, n, n}, "2.50", "", "\u22120.12", "+0.15", ""},
      {"lower limit", {n, n, n, 2.f, n}, ">\u20052.0000", "", "", "", ""},
      {"upper limit", {n, n, n, n, 13.2f}, "<\u200513.2000", "", "", "", ""},
      {"missing", feNAN, "N/A", "", "", "", ""},
  };
  // One label serves all cases, so a piece left over from the case before, such as the exponent 5,
  // shows up as a failure.
  UIScientificNotationLabel label;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    label.setFloatE(c.quantity, "AU", false);
    EXPECT_EQ(label.getText(), c.data);
    EXPECT_EQ(label.pieces().error, c.error);
    EXPECT_EQ(label.pieces().errorMinus, c.minus);
    EXPECT_EQ(label.pieces().errorPlus, c.plus);
    EXPECT_EQ(label.pieces().exp2, c.exponent);
  }
}

TEST_F(ScientificNotationLabelTest, DecimalSeparatorFollowsTheLocale) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  UIScientificNotationLabel label;
  label.setFloatE({12345.5f, 0.3f, 0.3f, n, n}, "K", false);
  EXPECT_EQ(label.getText(), "12345,5");  // no grouping inside values
  EXPECT_EQ(label.pieces().error, "\u00B1\u20090,3");
}

TEST_F(ScientificNotationLabelTest, DefaultsOfCodeAndLayout) {
  UIScientificNotationLabel code;
  std::unique_ptr<UIScientificNotationLabel> layout(UIScientificNotationLabel::fromLayout(nullptr));
  EXPECT_EQ(code.fontSize(), 17.f);
  EXPECT_EQ(layout->fontSize(), 11.f);
  EXPECT_EQ(code.textAlignment(), notation::kAlignmentRight);
  EXPECT_EQ(code.textColor(), QColor(Qt::white));
  // The small font is the size divided by 1.7, then turned into points: 17 / 1.7 = 10, and 10 *
  // 0.75 = 7.5.
  EXPECT_DOUBLE_EQ(code.fonts().small.pointSizeF(), 17.0 / 1.7 * 0.75);
}

TEST_F(ScientificNotationLabelTest, FilledByTheFormatter) {
  NumberFormat format;
  UIScientificNotationLabel label;
  // 0.05 comes out as 15.89, a factor of about 318, and the formatter supplies the unit along with
  // the number.
  format.setMass({0.05f, n, n, n, n}, label);
  EXPECT_EQ(label.getText(), "15.89");
  EXPECT_EQ(label.pieces().unit, "Earth masses");
  // 0.001 radians are about 206 arc seconds, which is 3' 26''. The minus sign has to survive
  // although the whole degrees are 0.
  label.setText(format.getDeclination(-0.001f));
  EXPECT_EQ(label.getText(), "-0° 3' 26''");
}

TEST_F(ScientificNotationLabelTest, LayoutEndsAtTheRightEdge) {
  UIScientificNotationLabel label;
  label.resize(300, 40);
  label.setFloatE({123456.f, 2000.f, 3000.f, n, n}, "km", false);
  const NotationLayout& l = label.pieceLayout();
  const QFontMetricsF large(label.fonts().large, &label);
  const QFontMetricsF small(label.fonts().small, &label);
  const auto w = [](const QFontMetricsF& m, const std::string& s) {
    return static_cast<float>(m.horizontalAdvance(QString::fromStdString(s)));
  };
  const NotationPieces& p = label.pieces();
  // The chain is followed from right to left: the unit ends at the label's width of 300, and each
  // piece ends where the next one starts. One space of the large font separates the exponent from
  // the unit.
  EXPECT_FLOAT_EQ(l.unitPosX + w(large, "km"), 300.f);
  EXPECT_FLOAT_EQ(l.exp2PosX + w(small, p.exp2) + w(large, " "), l.unitPosX);
  EXPECT_FLOAT_EQ(l.exp1PosX + w(large, p.exp1), l.exp2PosX);
  // The two errors are stacked in one column, as wide as the wider of them.
  EXPECT_FLOAT_EQ(l.errorPosX + std::max(w(small, p.errorMinus), w(small, p.errorPlus)),
                  l.exp1PosX);
  EXPECT_FLOAT_EQ(l.dataPosX + w(large, p.data), l.errorPosX);
  EXPECT_FLOAT_EQ(l.exp0PosX + w(large, p.exp0), l.dataPosX);

  // Without a unit the exponent ends at the edge.
  label.setFloatE({123456.f, n, n, n, n}, "", false);
  EXPECT_FLOAT_EQ(label.pieceLayout().exp2PosX + w(small, "5"), 300.f);
}

TEST_F(ScientificNotationLabelTest, OtherAlignmentsKeepTheLastPositions) {
  UIScientificNotationLabel label;
  label.resize(300, 40);
  label.setFloatE({2.5f, 0.12f, 0.15f, n, n}, "km", false);
  const NotationLayout before = label.pieceLayout();
  // With alignment 0 the new value still reaches the data text, but the unit stays "km" and the
  // data position stays where it was.
  label.setTextAlignment(0);
  label.setFloatE({123456.f, 2000.f, 2000.f, n, n}, "AU", false);
  EXPECT_EQ(label.getText(), "1.23");
  EXPECT_EQ(label.pieces().unit, "km");
  EXPECT_EQ(label.pieceLayout().dataPosX, before.dataPosX);
}

// The ink of an image: the box of pixels darker than mid grey.
QRect inkBox(const QImage& image, int fromX, int toX) {
  // A default QRect is null, and uniting it with a pixel gives that pixel. Without any ink it is
  // returned null, which the caller checks with isEmpty().
  QRect box;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = std::max(0, fromX); x < std::min(image.width(), toX); ++x) {
      if (qGray(image.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

TEST_F(ScientificNotationLabelTest, RenderedLabelMatchesItsTextLayout) {
  UIScientificNotationLabel label;
  label.resize(320, 48);
  label.setTextColor(Qt::black);
  label.setFloatE({123456.f, 2000.f, 3000.f, n, n}, "km", false);

  QImage rendered(label.size(), QImage::Format_ARGB32_Premultiplied);
  rendered.fill(Qt::white);
  label.render(&rendered);

  // The same texts drawn one by one where the layout puts them: main line centred, plus error
  // and exponent raised, minus error lowered.
  QImage expected(label.size(), QImage::Format_ARGB32_Premultiplied);
  expected.fill(Qt::white);
  {
    QPainter painter(&expected);
    painter.setPen(Qt::black);
    const QFont& large = label.fonts().large;
    const QFont& small = label.fonts().small;
    const QFontMetricsF lm(large, &expected);
    const QFontMetricsF sm(small, &expected);
    const qreal y0 = (48 - lm.height()) * 0.5;
    // y0 + lm.ascent() is the baseline of the main line. Taking off sm.ascent() gives the top at
    // which small text would share that baseline; from there it moves up or down by a part of the
    // capital height.
    const qreal up = y0 + lm.ascent() - sm.ascent() - lm.capHeight() / 1.7f;
    const qreal down = y0 + lm.ascent() - sm.ascent() + lm.capHeight() * 0.25;
    const NotationLayout& l = label.pieceLayout();
    const auto text = [&](const QFont& font, qreal x, qreal top, const QString& s) {
      painter.setFont(font);
      painter.drawText(QPointF(x, top + QFontMetricsF(font, &expected).ascent()), s);
    };
    text(large, l.exp0PosX, y0, QStringLiteral("(\u2009"));
    text(large, l.dataPosX, y0, QStringLiteral("1.23"));
    text(small, l.errorPosX, up, QStringLiteral("+0.03"));
    text(small, l.errorPosX, down, QStringLiteral("\u22120.02"));
    text(large, l.exp1PosX, y0, QStringLiteral("\u2009)\u22C510"));
    text(small, l.exp2PosX, up, QStringLiteral("5"));
    text(large, l.unitPosX, y0, QStringLiteral("km"));
  }
  EXPECT_EQ(rendered, expected);

  // And the picture reads as it should: the unit ends at the right edge, the exponent and the
  // plus error stand above the value, the minus error reaches below it.
  const NotationLayout& l = label.pieceLayout();
  const QRect all = inkBox(rendered, 0, 320);
  const QRect value = inkBox(rendered, int(l.dataPosX), int(l.errorPosX));
  // Rounding up at the left and giving up a pixel at the right helps to keep the neighbours' ink
  // out of the box.
  const QRect exponent = inkBox(rendered, int(std::ceil(l.exp2PosX)), int(l.unitPosX) - 1);
  const QRect errors = inkBox(rendered, int(std::ceil(l.errorPosX)), int(l.exp1PosX));
  ASSERT_FALSE(all.isEmpty() || value.isEmpty() || exponent.isEmpty() || errors.isEmpty());
  // right() is the last column inside the box, at most 319 here; the slack leaves room for blank
  // space beside the last glyph.
  EXPECT_GE(all.right(), 316);
  EXPECT_LE(all.left(), int(l.dataPosX));
  EXPECT_LT(exponent.top(), value.top());
  EXPECT_LT(exponent.bottom(), value.bottom());
  EXPECT_LT(errors.top(), value.top());
  EXPECT_GT(errors.bottom(), exponent.bottom());
}

TEST_F(ScientificNotationLabelTest, DelegatePaintRoutineDrawsLikeTheLabel) {
  UIScientificNotationLabel label;
  label.resize(200, 30);
  label.setTextColor(Qt::black);
  label.setFontSize(14);
  label.setFloatE({0.0005f, n, n, n, n}, "AU", false);
  QImage fromLabel(label.size(), QImage::Format_ARGB32_Premultiplied);
  fromLabel.fill(Qt::white);
  label.render(&fromLabel);

  QImage fromDelegate(220, 50, QImage::Format_ARGB32_Premultiplied);
  fromDelegate.fill(Qt::white);
  {
    QPainter painter(&fromDelegate);
    // The rectangle starts at (20, 20) in a larger image, so a routine that ignored its origin
    // would fail the comparison.
    paintNotation(painter, QRectF(20, 20, 200, 30), label.pieces(), 14, Qt::black);
  }
  EXPECT_EQ(fromDelegate.copy(20, 20, 200, 30), fromLabel);
}

TEST(QtNumberFormatLocale, DatesAndNumbersOfAPinnedLocale) {
  qputenv("TZ", "UTC");
  // tzset() makes the C library read TZ again; in UTC, 15:04 prints as 3:04 PM wherever the test
  // runs.
  tzset();
  const QtNumberFormatLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
  const QtNumberFormatLocale german(QLocale(QLocale::German, QLocale::Germany));
  const auto when = std::chrono::sys_days{std::chrono::March / 9 / 2027} + std::chrono::hours(15) +
                    std::chrono::minutes(4);
  EXPECT_EQ(english.formatDate(when, DateStyle::Medium, TimeStyle::None), "Mar 9, 2027");
  EXPECT_EQ(english.formatDate(when, DateStyle::Long, TimeStyle::None), "March 9, 2027");
  EXPECT_EQ(english.formatDate(when, DateStyle::Medium, TimeStyle::Short), "Mar 9, 2027, 3:04 PM");
  EXPECT_EQ(german.formatDate(when, DateStyle::Long, TimeStyle::None), "9. März 2027");
  // Far beyond the clock's own nanoseconds, which end in 2262.
  const auto far =
      std::chrono::sys_days{std::chrono::December / 31 / 9999} + std::chrono::hours(18);
  // Days plus hours are counted in hours, so the sum itself does not overflow.
  EXPECT_EQ(english.formatDate(far, DateStyle::Medium, TimeStyle::Short), "Dec 31, 9999, 6:00 PM");
  EXPECT_EQ(english.formatFixed(-0.0001, 0), "-0");
  EXPECT_EQ(german.formatFixed(1234.5, 2), "1234,50");
  // Integers get the locale's grouping, which formatFixed leaves out.
  EXPECT_EQ(german.formatInteger(1234), "1.234");
}

}  // namespace
}  // namespace halvorn
