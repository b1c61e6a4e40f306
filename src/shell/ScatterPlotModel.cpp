/*
 * Keeps the visible range of a scatter plot's two axes and maps points into a view. setData()
 * takes logarithms where asked, finds the extent, widens it if degenerate and snaps it to whole
 * ticks; from then on pans and pinches change only shift and scale, and recalculatePlotFrame()
 * derives visible range and tick step from them. position() is the one mapping that isDrawn() and
 * pick() build on, so hit tests agree with what is drawn.
 */
#include "shell/ScatterPlotModel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace halvorn {
namespace {

// More ticks than this on one axis means the step no longer fits the range (a range of billions
// of ticks would keep the drawing busy for ever).
constexpr double kMaxTicks = 1000;

bool finite(double value) { return std::isfinite(value); }

// The snapped start of an axis: data of a single value (or none) still get a range that a tick
// step divides.
void widenDegenerate(ScatterPlotAxis& axis) {
  if (axis.dataRange() > 0 && finite(axis.dataRange())) return;
  const double centre = axis.dataMin;
  // A lone value 10 gets the range 5 to 15; a logarithm of 2 gets 1 to 3, a decade each way; zero
  // gets −1 to 1.
  double half = axis.log ? 1.0 : std::abs(centre) * 0.5;
  if (half == 0 || !finite(half)) half = 1.0;
  axis.dataMin = centre - half;
  axis.dataMax = centre + half;
}

// Moves both ends outward to whole ticks, expressed as shift and scale. Data from 3 to 47 have
// range 44 and step 10, so first is 0 and last is 5: shift becomes −3 and scale 50/44, which shows
// 0 to 50.
void snapToTicks(ScatterPlotAxis& axis) {
  const double t = tics(std::abs(axis.dataRange()));
  axis.tics = t;
  const double first = std::floor(axis.dataMin / t);
  const double last = std::ceil(axis.dataMax / t);
  axis.shift = t * first - axis.dataMin;
  axis.scale = t * (last - first) / axis.dataRange();
  axis.scale = std::clamp(axis.scale, ScatterPlotAxis::kMinScale, ScatterPlotAxis::kMaxScale);
}

void recalculate(ScatterPlotAxis& axis) {
  axis.plotMin = axis.dataMin + axis.shift;
  axis.plotMax = axis.dataMin + axis.shift + axis.dataRange() * axis.scale;
  // The step follows the visible range, not the data range, so zooming in gives finer ticks.
  axis.tics = tics(std::abs(axis.plotRange()));
  // At least a decade per tick: a log axis labels powers of ten.
  if (axis.log && axis.tics < 1) axis.tics = 1;
}

// The change of scale a zoom of `h` asks for, kept within the limits; answers the h that was
// actually applied.
double applyZoom(ScatterPlotAxis& axis, double h) {
  const double before = axis.scale;
  double after = before / (1 + h);
  if (!finite(after) || after <= 0)
    after = h > 0 ? ScatterPlotAxis::kMinScale : ScatterPlotAxis::kMaxScale;
  after = std::clamp(after, ScatterPlotAxis::kMinScale, ScatterPlotAxis::kMaxScale);
  axis.scale = after;
  // Worked out from the clamped scale, so at a limit the answer is 0 and the caller shifts
  // nothing.
  return before / after - 1;
}

}  // namespace

double tics(double r) {
  if (!(r > 0) || !finite(r)) return 1;
  const int e = static_cast<int>(std::floor(std::log10(r)));
  double a = 1;
  for (int i = 0; i < std::abs(e); ++i) a *= 10;
  if (e < 0) a = 1 / a;
  if (!(a > 0) || !finite(a)) return 1;
  // r / a lies from 1 up to 10, so the step depends on the leading digits: range 1 gives b = 15
  // and step 0.2, range 3 gives 5 and 0.5, range 5 gives 3 and 1, range 8 gives 1.875 and 2.
  const double b = 15 / (r / a);
  if (b > 40) return a * 0.05;
  if (b > 20) return a * 0.1;
  if (b > 10) return a * 0.2;
  if (b > 4) return a * 0.5;
  if (b > 2) return a * 1;
  if (b > 0.5) return a * 2;
  return a * std::ceil(r / a);
}

QString formatValue(double value, double precision, const QLocale& locale, bool grouping) {
  int fractionDigits = 0;
  if (precision > 0 && finite(precision) && precision < 1) {
    fractionDigits = static_cast<int>(-std::floor(std::log10(precision)));
  }
  fractionDigits = std::clamp(fractionDigits, 0, 20);
  // A decimal number formatter shows up to three fraction digits unless more are asked for.
  const int maximumDigits = std::max(3, fractionDigits);
  const auto asFloat = static_cast<double>(static_cast<float>(value));
  if (!finite(asFloat)) {
    return std::isnan(asFloat) ? QStringLiteral("NaN")
                               : (asFloat > 0 ? QStringLiteral("∞") : QStringLiteral("-∞"));
  }
  // The digits the value needs: the trailing zeros beyond the precision's digits go.
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, "%.*f", maximumDigits, asFloat);
  const std::string plain = buffer;
  int digits = maximumDigits;
  // With precision 0.5, 2.500 is cut to 2.5 but 2.250 keeps two digits.
  while (digits > fractionDigits &&
         plain[plain.size() - static_cast<std::size_t>(maximumDigits - digits) - 1] == '0') {
    --digits;
  }
  // A value that rounds to zero is written without its sign.
  const bool zero = plain.find_first_not_of("-0.") == std::string::npos;
  QLocale written = locale;
  written.setNumberOptions(grouping ? locale.numberOptions() & ~QLocale::OmitGroupSeparator
                                    : locale.numberOptions() | QLocale::OmitGroupSeparator);
  return written.toString(zero ? 0.0 : asFloat, 'f', digits);
}

std::vector<double> ScatterPlotAxis::tickValues() const {
  std::vector<double> values;
  const double t = tics;
  if (!(t > 0) || !finite(t) || !finite(plotMin) || !finite(plotMax)) return values;
  const double first = std::floor(plotMin / t);
  if ((plotMax - t * first) / t > kMaxTicks) return values;
  for (double n = 0;; ++n) {
    // Multiplied rather than summed up, so rounding errors do not pile up along the axis.
    const double v = t * (first + n);
    if (!(v <= plotMax) || n > kMaxTicks) break;
    values.push_back(v);
  }
  return values;
}

QString ScatterPlotAxis::tickText(double value, const QLocale& locale) const {
  if (log)
    return formatValue(std::pow(10.0, value), std::pow(10.0, 0.99 * value), locale, grouping);
  return formatValue(value, tics, locale, grouping);
}

void ScatterPlotModel::setData(std::vector<ScatterPoint> points, bool logX, bool logY) {
  points_ = std::move(points);
  const bool groupX = x_.grouping;
  const bool groupY = y_.grouping;
  x_ = ScatterPlotAxis{};
  y_ = ScatterPlotAxis{};
  x_.grouping = groupX;
  y_.grouping = groupY;
  x_.log = logX;
  y_.log = logY;
  double minX = 1e8, maxX = -1e8, minY = 1e8, maxY = -1e8;
  hasDrawable_ = false;
  for (ScatterPoint& point : points_) {
    // Zero and negative values become −∞ or NaN here and are skipped below.
    if (logX) point.x = std::log10(point.x);
    if (logY) point.y = std::log10(point.y);
    // Infinite values (a period beyond the float range) count as missing, like NaN.
    if (!finite(point.x) || !finite(point.y)) continue;
    hasDrawable_ = true;
    minX = std::min(minX, static_cast<double>(point.x));
    maxX = std::max(maxX, static_cast<double>(point.x));
    minY = std::min(minY, static_cast<double>(point.y));
    maxY = std::max(maxY, static_cast<double>(point.y));
  }
  if (!hasDrawable_) minX = maxX = minY = maxY = 0;
  x_.dataMin = minX;
  x_.dataMax = maxX;
  y_.dataMin = minY;
  y_.dataMax = maxY;
  if (!hasDrawable_) {
    x_.dataMax = y_.dataMax = 1;
  }
  // Widening comes first because snapping divides by the data range; shiftDone() comes last so
  // that the first pan starts from the snapped shift.
  widenDegenerate(x_);
  widenDegenerate(y_);
  snapToTicks(x_);
  snapToTicks(y_);
  recalculatePlotFrame();
  shiftDone();
}

void ScatterPlotModel::recalculatePlotFrame() {
  recalculate(x_);
  recalculate(y_);
}

void ScatterPlotModel::shift(double dx, double dy, double viewWidth, double viewHeight) {
  if (viewWidth <= 0 || viewHeight <= 0 || !finite(dx) || !finite(dy)) return;
  // Adds to shiftTotal, not to shift, because dx counts from the gesture's start. With 50 units
  // visible in a view 500 wide, dx = 100 raises the range by 10, so the points move left.
  x_.shift = x_.shiftTotal + (dx / viewWidth) * std::abs(x_.dataRange()) * x_.scale;
  y_.shift = y_.shiftTotal - (dy / viewHeight) * std::abs(y_.dataRange()) * y_.scale;
  recalculatePlotFrame();
}

void ScatterPlotModel::scale(double factor, double angle, PlotPoint centre, const PlotRect& frame) {
  if (!(factor > 0) || !finite(factor) || !finite(angle) || frame.width <= 0 || frame.height <= 0) {
    return;
  }
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const double xRange = x_.plotRange();
  const double yRange = y_.plotRange();
  // The angle splits the pinch: at 0 only x zooms, at 45° a factor of 2 gives each axis h = 0.5.
  // Until shiftDone() runs, a later shift() would start again from the shiftTotal before the
  // pinch.
  const double hx = applyZoom(x_, c * c * (factor - 1));
  const double hy = applyZoom(y_, s * s * (factor - 1));
  if (finite(centre.x) && finite(centre.y)) {
    x_.shift += hx * ((centre.x - frame.x) / frame.width) * xRange;
    y_.shift += hy * (1 - (centre.y - frame.y) / frame.height) * yRange;
  }
  recalculatePlotFrame();
}

void ScatterPlotModel::shiftDone() {
  x_.shiftTotal = x_.shift;
  y_.shiftTotal = y_.shift;
}

PlotPoint ScatterPlotModel::position(const ScatterPoint& point, const PlotRect& frame) const {
  return {frame.x + frame.width * (point.x - x_.plotMin) / x_.plotRange(),
          frame.y + frame.height * (1 - (point.y - y_.plotMin) / y_.plotRange())};
}

bool ScatterPlotModel::isDrawn(const ScatterPoint& point, const PlotRect& frame) const {
  const PlotPoint at = position(point, frame);
  return finite(at.x) && finite(at.y) && frame.contains(at);
}

std::optional<std::size_t> ScatterPlotModel::pick(PlotPoint tap, const PlotRect& frame) const {
  std::optional<std::size_t> nearest;
  // Squared distances need no root: a point 9 across and 12 down has 225, which is not below 15²
  // and so is not picked.
  double best = kPickRadius * kPickRadius;
  for (std::size_t i = 0; i < points_.size(); ++i) {
    if (!isDrawn(points_[i], frame)) continue;
    const PlotPoint at = position(points_[i], frame);
    const double d = (at.x - tap.x) * (at.x - tap.x) + (at.y - tap.y) * (at.y - tap.y);
    if (d < best) {
      best = d;
      nearest = i;
    }
  }
  return nearest;
}

}  // namespace halvorn
