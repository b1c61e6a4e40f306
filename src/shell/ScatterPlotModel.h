#pragma once

#include <QLocale>
#include <QString>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "shell/CorrelationAxes.h"

namespace halvorn {

// The tick step for a range: 0.2, 0.5, 1 or 2 times a power of ten, so that about 4 to 15 ticks
// fall into it. A range that is not a positive finite number gets a step of 1.
double tics(double range);

// The text of a tick value: a decimal number in the locale's writing, with its group separators
// unless told otherwise, and at least as many fraction digits as the precision's first
// significant digit needs (none from 1 up), at most three unless the precision asks for more.
QString formatValue(double value, double precision, const QLocale& locale, bool grouping = true);

struct PlotPoint {
  double x = 0;
  double y = 0;
};

struct PlotRect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  double right() const { return x + width; }
  double bottom() const { return y + height; }
  bool contains(PlotPoint point) const {
    return point.x >= x && point.x <= right() && point.y >= y && point.y <= bottom();
  }
};

// One axis of a scatter plot. The visible range follows from the data range, a shift and a scale:
// min = dataMin + shift, max = dataMin + shift + (dataMax − dataMin) × scale.
struct ScatterPlotAxis {
  // Zoom stays within these multiples of the data range, so that a pinch never collapses the
  // visible range to nothing nor widens it past what a float can hold.
  static constexpr double kMinScale = 1e-6;
  static constexpr double kMaxScale = 1e6;

  double dataMin = 0;
  double dataMax = 1;
  double plotMin = 0;
  double plotMax = 1;
  double tics = 1;
  bool log = false;
  double shift = 0;
  double shiftTotal = 0;
  double scale = 1;
  // Whether tick texts group their digits (years do not).
  bool grouping = true;

  double dataRange() const { return dataMax - dataMin; }
  double plotRange() const { return plotMax - plotMin; }
  // The tick values inside the visible range, from the tick at or below its start; empty when the
  // step would give an absurd number of them.
  std::vector<double> tickValues() const;
  // The text of a tick: the value itself, or ten to its power on a logarithmic axis.
  QString tickText(double value, const QLocale& locale) const;
};

// The range arithmetic, gestures and picking of the scatter plot, apart from any drawing.
class ScatterPlotModel {
 public:
  // The frame of the plot area in a view of this size.
  static PlotRect plotFrame(double width, double height) {
    return {50, 25, width - 75, height - 75};
  }
  // A picked point lies closer than this to the tap.
  static constexpr double kPickRadius = 15;

  // Takes the points (their coordinates become logarithms on logarithmic axes), finds the extent of
  // the drawable ones and shows it snapped outward to whole ticks.
  void setData(std::vector<ScatterPoint> points, bool logX, bool logY);

  // The visible ranges and tick steps from the data ranges, shifts and scales.
  void recalculatePlotFrame();
  // A pan by (dx, dy) view points in a view of the given size, measured from the gesture's start.
  void shift(double dx, double dy, double viewWidth, double viewHeight);
  // A pinch by `factor` with the fingers at `angle` (radians) around `centre`, in a plot frame.
  void scale(double factor, double angle, PlotPoint centre, const PlotRect& frame);
  // Ends a gesture: the next one starts from the current shifts.
  void shiftDone();
  // Whether each axis groups the digits of its tick texts; kept by later data.
  void setDigitGrouping(bool x, bool y) {
    x_.grouping = x;
    y_.grouping = y;
  }

  // Where a point is drawn in the frame; NaN coordinates for a point without a value.
  PlotPoint position(const ScatterPoint& point, const PlotRect& frame) const;
  // Whether the point is drawn: its position is a number and lies in the frame.
  bool isDrawn(const ScatterPoint& point, const PlotRect& frame) const;
  // The drawn point nearest to the tap within the pick radius (the earlier one on a tie), or none.
  std::optional<std::size_t> pick(PlotPoint tap, const PlotRect& frame) const;

  const std::vector<ScatterPoint>& points() const { return points_; }
  const ScatterPlotAxis& xAxis() const { return x_; }
  const ScatterPlotAxis& yAxis() const { return y_; }
  // Whether any point has both coordinates; without one no ticks are drawn.
  bool hasDrawablePoints() const { return hasDrawable_; }

 private:
  std::vector<ScatterPoint> points_;
  ScatterPlotAxis x_;
  ScatterPlotAxis y_;
  bool hasDrawable_ = false;
};

}  // namespace halvorn
