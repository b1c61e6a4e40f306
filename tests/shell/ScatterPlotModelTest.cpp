/*
 * Checks the arithmetic behind the scatter plot with no widget involved: tick steps, number texts,
 * the range chosen for data, and the effect of pinches, drags and taps. The model tests call
 * setData first, which fixes the visible range of both axes, and then read that range or change it
 * with scale and shift. Pinches and picking work in the coordinates of a PlotRect from plotFrame,
 * so a test keeps one frame from start to end. shiftDone closes a drag and makes its result the
 * start of the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "shell/ScatterPlotModel.h"

namespace halvorn {
namespace {

std::vector<ScatterPoint> pointsAt(std::initializer_list<std::pair<float, float>> xy) {
  std::vector<ScatterPoint> points;
  for (auto [x, y] : xy) points.push_back({x, y, ScatterPoint::Other, nullptr});
  return points;
}

TEST(ScatterPlotTicsTest, StepsOfOneTwoOrFiveTimesAPowerOfTen) {
  // The expected steps cut these ranges into 3.75 to 7.4 intervals. The pair 7.4 and 7.5 marks a
  // switch: 7.4 / 1 gives 7.4 intervals, while 7.5 / 2 gives 3.75.
  const std::pair<double, double> cases[] = {
      {1.2, 0.2},     {1.9, 0.5}, {3.7, 0.5}, {5, 1},   {9, 2},         {190, 50},
      {0.012, 0.002}, {1.0, 0.2}, {7.5, 2},   {7.4, 1}, {1e-30, 2e-31}, {3.7e12, 5e11},
  };
  for (auto [range, step] : cases) {
    // The tolerance scales with the step: a fixed 1e-9 would accept zero in place of 2e-31 and
    // demand an exact match at 5e11.
    EXPECT_NEAR(tics(range), step, step * 1e-9) << range;
  }
}

TEST(ScatterPlotTicsTest, RangesThatAreNotPositiveNumbersGetAUnitStep) {
  // 1e-320 is above zero but subnormal, with few significant bits left, so it has to pass the same
  // check as the ranges without a usable size.
  for (double range : {0.0, -3.0, std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity(), 1e-320}) {
    const double step = tics(range);
    EXPECT_TRUE(std::isfinite(step) && step > 0) << range;
  }
}

TEST(ScatterPlotFormatTest, FractionDigitsFollowThePrecisionAndTheLocaleWritesThem) {
  const QLocale english(QLocale::English, QLocale::UnitedStates);
  const QLocale german(QLocale::German, QLocale::Germany);
  struct Case {
    double value, precision;
    bool grouping;
    const char* english;
    const char* german;
  };
  // The precision sets the least number of fraction digits: 3 with 0.5 becomes "3.0", and
  // 10^-1.98, about 0.0105, still asks for two digits although its exponent is not whole. The two
  // locales swap their separators, so a comma groups digits in one column and starts the fraction
  // in the other.
  const Case cases[] = {
      {0.5, 0.5, true, "0.5", "0,5"},
      {3, 0.5, true, "3.0", "3,0"},
      {10, 1, true, "10", "10"},
      {12500, 500, true, "12,500", "12.500"},
      {-1234567, 1, true, "-1,234,567", "-1.234.567"},
      {1234.5, 0.5, true, "1,234.5", "1.234,5"},
      {0.002, 0.002, true, "0.002", "0,002"},
      {0.01, std::pow(10, -1.98), true, "0.01", "0,01"},
      {0.1234, 0.2, true, "0.123", "0,123"},  // at most three digits unless the precision asks
      {-0.0, 0.2, true, "0.0", "0,0"},
      {-0.0001, 0.5, true, "0.0", "0,0"},  // rounds to zero: no sign
      {1990, 5, false, "1990", "1990"},    // years
      {12500.5, 0.5, false, "12500.5", "12500,5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.english);
    EXPECT_EQ(formatValue(c.value, c.precision, english, c.grouping), QString::fromUtf8(c.english));
    EXPECT_EQ(formatValue(c.value, c.precision, german, c.grouping), QString::fromUtf8(c.german));
  }
}

TEST(ScatterPlotRangeTest, LinearDataSnapsOutwardToWholeTicks) {
  ScatterPlotModel model;
  // The x data spans 1.9, which takes a step of 0.5. 0.7 goes down to 0.5 and 2.6 up to 3.0, and
  // (3.0 - 0.5) / 0.5 + 1 gives the six ticks.
  model.setData(pointsAt({{0.7f, 1.f}, {2.6f, 2.f}}), false, false);
  EXPECT_NEAR(model.xAxis().plotMin, 0.5, 1e-6);
  EXPECT_NEAR(model.xAxis().plotMax, 3.0, 1e-6);
  EXPECT_NEAR(model.xAxis().tics, 0.5, 1e-9);
  const auto ticks = model.xAxis().tickValues();
  ASSERT_EQ(ticks.size(), 6u);
  EXPECT_NEAR(ticks.front(), 0.5, 1e-9);
  EXPECT_NEAR(ticks.back(), 3.0, 1e-9);
}

TEST(ScatterPlotRangeTest, LogDataSnapsToTicksOfAtLeastADecade) {
  ScatterPlotModel model;
  model.setData(pointsAt({{3.f, 1.f}, {40.f, 10.f}}), true, false);
  // On a log axis the model keeps log10 of the coordinate, so 3 is held as 0.477 and 40 as 1.602.
  // The range ends on multiples of 0.2, at 0.4 and 1.8, while the ticks stay a whole decade apart.
  EXPECT_NEAR(std::log10(3.0), model.points()[0].x, 1e-6);
  EXPECT_NEAR(model.xAxis().plotMin, 0.4, 1e-6);
  EXPECT_NEAR(model.xAxis().plotMax, 1.8, 1e-6);
  EXPECT_EQ(model.xAxis().tics, 1);
  // Ticks start at or below the visible start; only 10 falls inside.
  QStringList inside;
  // Tick values are exponents too, and tickText turns them back: 1 is written as "10". A tick at 0
  // lies left of 0.4, so the filter drops it.
  for (double v : model.xAxis().tickValues()) {
    if (v >= model.xAxis().plotMin) inside << model.xAxis().tickText(v, QLocale::c());
  }
  EXPECT_EQ(inside, QStringList{"10"});
}

TEST(ScatterPlotRangeTest, DegenerateAndEmptyDataStillGiveAVisibleRange) {
  struct Case {
    const char* name;
    std::vector<ScatterPoint> points;
    bool log;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {"one point", pointsAt({{2.f, 2.f}}), false},
      {"equal values", pointsAt({{0.f, 5.f}, {0.f, 5.f}}), false},
      {"one point on log axes", pointsAt({{100.f, 100.f}}), true},
      {"no points", {}, false},
      {"only NaN", pointsAt({{nan, 1.f}, {1.f, nan}}), false},
      {"infinite", pointsAt({{inf, 1.f}, {1.f, -inf}, {3.f, 4.f}}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScatterPlotModel model;
    model.setData(c.points, c.log, c.log);
    // Mapping a value to the frame needs a range above zero, and the tick count must stay bounded
    // however odd the data.
    for (const ScatterPlotAxis* axis : {&model.xAxis(), &model.yAxis()}) {
      EXPECT_TRUE(std::isfinite(axis->plotMin) && std::isfinite(axis->plotMax));
      EXPECT_GT(axis->plotRange(), 0);
      EXPECT_LE(axis->tickValues().size(), 1001u);
    }
  }
  ScatterPlotModel single;
  single.setData(pointsAt({{2.f, 2.f}}), false, false);
  const PlotRect frame = ScatterPlotModel::plotFrame(400, 300);
  // A range can be finite and positive and still miss its one point, so that is checked apart.
  EXPECT_TRUE(single.isDrawn(single.points()[0], frame));
  ScatterPlotModel none;
  none.setData({}, false, false);
  EXPECT_FALSE(none.hasDrawablePoints());
}

TEST(ScatterPlotGestureTest, HorizontalPinchZoomsOnlyX) {
  ScatterPlotModel model;
  model.setData(pointsAt({{0.f, 0.f}, {10.f, 10.f}}), false, false);
  const PlotRect frame = ScatterPlotModel::plotFrame(475, 375);
  const double xRange = model.xAxis().plotRange();
  const double yRange = model.yAxis().plotRange();
  const double xCentre = (model.xAxis().plotMin + model.xAxis().plotMax) / 2;
  const double yMin = model.yAxis().plotMin;
  const PlotPoint middle{frame.x + frame.width / 2, frame.y + frame.height / 2};
  model.scale(2, 0, middle, frame);
  EXPECT_NEAR(model.xAxis().plotRange(), xRange / 2, 1e-9);
  EXPECT_NEAR(model.yAxis().plotRange(), yRange, 1e-9);
  EXPECT_NEAR(model.yAxis().plotMin, yMin, 1e-9);

  // A pinch arrives in small steps; spreading around the frame's middle keeps the middle in place.
  ScatterPlotModel stepwise;
  stepwise.setData(pointsAt({{0.f, 0.f}, {10.f, 10.f}}), false, false);
  // A hundred factors of 2^0.01 multiply to 2, so the range must end where the single pinch above
  // left it. The centre may drift by 1% of the starting range.
  for (int i = 0; i < 100; ++i) stepwise.scale(std::pow(2.0, 0.01), 0, middle, frame);
  EXPECT_NEAR(stepwise.xAxis().plotRange(), xRange / 2, 1e-9);
  EXPECT_NEAR((stepwise.xAxis().plotMin + stepwise.xAxis().plotMax) / 2, xCentre, xRange * 0.01);

  // A quarter turn sends the zoom to y, and a factor of 0.5 doubles the range. x stays at half its
  // first size because scale builds on the earlier pinch.
  model.scale(0.5, std::numbers::pi / 2, {frame.x, frame.bottom()}, frame);
  EXPECT_NEAR(model.xAxis().plotRange(), xRange / 2, 1e-9);
  EXPECT_NEAR(model.yAxis().plotRange(), yRange * 2, 1e-9);
}

TEST(ScatterPlotGestureTest, ZoomStaysBoundedWhateverTheFactor) {
  ScatterPlotModel model;
  model.setData(pointsAt({{1.f, 1.f}, {2.f, 2.f}}), false, false);
  const PlotRect frame = ScatterPlotModel::plotFrame(400, 300);
  // Two thousand factors of ten go far past the largest double, about 1.8e308, even when the
  // diagonal shares them between the axes, so the zoom has to stop at a limit.
  for (int i = 0; i < 2000; ++i) model.scale(10, std::numbers::pi / 4, {100, 100}, frame);
  EXPECT_GT(model.xAxis().plotRange(), 0);
  EXPECT_LE(model.xAxis().tickValues().size(), 1001u);
  // These follow on a model already zoomed in to its limit. Two factors of 1e-300 multiplied
  // together underflow to zero, which would leave no usable scale.
  for (double factor : {0.0, -1.0, std::numeric_limits<double>::infinity(), 1e-300}) {
    for (int i = 0; i < 100; ++i) model.scale(factor, 0, {100, 100}, frame);
  }
  EXPECT_TRUE(std::isfinite(model.xAxis().plotMin) && std::isfinite(model.xAxis().plotMax));
  EXPECT_GT(model.xAxis().plotRange(), 0);
  EXPECT_LE(model.xAxis().scale, ScatterPlotAxis::kMaxScale);
}

TEST(ScatterPlotGestureTest, PanIsMeasuredFromTheGestureStart) {
  ScatterPlotModel model;
  model.setData(pointsAt({{0.f, 0.f}, {10.f, 10.f}}), false, false);
  const double start = model.xAxis().plotMin;
  const double range = model.xAxis().plotRange();
  model.shift(40, 0, 400, 300);
  model.shift(100, 0, 400, 300);  // the same gesture, further on
  // The second shift replaces the first: 100 of 400 is a quarter of the range, where adding both
  // would give 140 / 400. After shiftDone the next 100 adds another quarter.
  EXPECT_NEAR(model.xAxis().plotMin, start + range / 4, 1e-9);
  model.shiftDone();
  model.shift(100, 0, 400, 300);
  EXPECT_NEAR(model.xAxis().plotMin, start + range / 2, 1e-9);
  const double yStart = model.yAxis().plotMin;
  model.shift(0, 30, 400, 300);  // dragging up moves the data up: the y range moves down
  EXPECT_NEAR(model.yAxis().plotMin, yStart - model.yAxis().plotRange() / 10, 1e-9);
}

TEST(ScatterPlotPickTest, NearestDrawnPointWithinFifteenPointsAndTheEarlierOnATie) {
  ScatterPlotModel model;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  model.setData(pointsAt({{0.f, 0.f}, {4.9f, 5.f}, {5.1f, 5.f}, {nan, 5.f}, {10.f, 10.f}}), false,
                false);
  const PlotRect frame = ScatterPlotModel::plotFrame(475, 375);
  const PlotPoint left = model.position(model.points()[1], frame);
  const PlotPoint right = model.position(model.points()[2], frame);
  EXPECT_EQ(model.pick({(left.x + right.x) / 2, left.y}, frame), 1u);
  EXPECT_EQ(model.pick({right.x - 1, right.y}, frame), 2u);
  EXPECT_EQ(model.pick({left.x, left.y + 14.9}, frame), 1u);
  // The limit is exclusive: 14.9 away still picks the point, exactly 15 does not.
  EXPECT_EQ(model.pick({left.x, left.y + 15}, frame), std::nullopt);
  // The NaN point is never drawn nor picked, whatever its other coordinate.
  EXPECT_FALSE(model.isDrawn(model.points()[3], frame));
  EXPECT_TRUE(std::isnan(model.position(model.points()[3], frame).x));
  // A point panned out of the frame is not picked.
  const PlotPoint corner = model.position(model.points()[4], frame);
  // A whole frame width moves the x range by its full length, here from 0..10 to -10..0, which
  // leaves x = 10 beyond the right edge. corner was taken before the shift, so it is the spot the
  // point used to have.
  model.shift(-frame.width, 0, frame.width, frame.height);
  EXPECT_EQ(model.pick(corner, frame), std::nullopt);
}

}  // namespace
}  // namespace halvorn
