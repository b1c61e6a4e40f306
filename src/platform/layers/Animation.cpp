/*
 * Works out what value an animated layer property has at a given time. Animation::valueAt first
 * turns the time into a progress through progressAt, which handles repeats, reversing, fill and
 * the timing function. The subclass then maps that progress to a value, between two ends or along
 * a list of keys. No value means the animation does not apply at that time. Nothing is stored
 * between calls, so times may be asked for in any order.
 */
#include "platform/layers/Animation.h"

#include <algorithm>
#include <cmath>

namespace halvorn::layers {

namespace {

double mix(double a, double b, double t) { return a + (b - a) * t; }

}  // namespace

LayerValue interpolate(const LayerValue& from, const LayerValue& to, double fraction) {
  // Values of different kinds cannot be mixed, so the result switches from one to the other at the
  // halfway point.
  if (from.index() != to.index()) {
    return fraction < 0.5 ? from : to;
  }
  if (const auto* a = std::get_if<double>(&from)) {
    return mix(*a, std::get<double>(to), fraction);
  }
  if (const auto* a = std::get_if<QPointF>(&from)) {
    const QPointF b = std::get<QPointF>(to);
    return QPointF(mix(a->x(), b.x(), fraction), mix(a->y(), b.y(), fraction));
  }
  const QTransform& a = std::get<QTransform>(from);
  const QTransform& b = std::get<QTransform>(to);
  return QTransform(mix(a.m11(), b.m11(), fraction), mix(a.m12(), b.m12(), fraction),
                    mix(a.m13(), b.m13(), fraction), mix(a.m21(), b.m21(), fraction),
                    mix(a.m22(), b.m22(), fraction), mix(a.m23(), b.m23(), fraction),
                    mix(a.m31(), b.m31(), fraction), mix(a.m32(), b.m32(), fraction),
                    mix(a.m33(), b.m33(), fraction));
}

double Animation::activeDuration() const {
  // A repeat count of zero or less counts as one cycle. A duration of 2 that reverses and repeats
  // 1.5 times lasts 2 * 2 * 1.5 = 6.
  const double cycles = repeatCount > 0.0 ? repeatCount : 1.0;
  return duration * (autoreverses ? 2.0 : 1.0) * cycles;
}

bool Animation::isFinishedAt(double now) const {
  return removedOnCompletion && now - startTime >= activeDuration();
}

std::optional<double> Animation::progressAt(double now) const {
  const double elapsed = now - startTime;
  const bool fillsBefore = fillMode == FillMode::Backwards || fillMode == FillMode::Both;
  // An animation removed on completion never holds its end value, whatever its fill mode.
  const bool fillsAfter =
      !removedOnCompletion && (fillMode == FillMode::Forwards || fillMode == FillMode::Both);
  if (elapsed < 0.0) {
    if (!fillsBefore) {
      return std::nullopt;
    }
    return timingFunction.valueAt(0.0);
  }
  // Answered here because the code below divides by the duration and takes remainders of the cycle
  // length.
  if (duration <= 0.0) {
    return fillsAfter ? std::optional<double>(timingFunction.valueAt(1.0)) : std::nullopt;
  }
  const double active = activeDuration();
  double local = 0.0;
  if (elapsed >= active) {
    if (!fillsAfter) {
      return std::nullopt;
    }
    // The value where the last cycle ended: a reversing cycle ends at its start, a partial cycle
    // part of the way.
    const double cycle = duration * (autoreverses ? 2.0 : 1.0);
    // With duration 2, no reversing and 2.5 repeats, the active time is 5 and the remainder 1, so
    // the value holds at half progress. With 2 repeats the remainder is 0, which stands for the
    // end of a full cycle.
    local = std::fmod(active, cycle);
    if (local == 0.0) {
      local = autoreverses ? 0.0 : duration;
    }
  } else {
    const double cycle = duration * (autoreverses ? 2.0 : 1.0);
    local = std::fmod(elapsed, cycle);
  }
  // The second half of a reversing cycle runs backwards: with duration 2, a local time of 3
  // becomes 1.
  if (autoreverses && local > duration) {
    local = 2.0 * duration - local;
  }
  return timingFunction.valueAt(std::clamp(local / duration, 0.0, 1.0));
}

std::optional<LayerValue> Animation::valueAt(double now, const LayerValue& model) const {
  const std::optional<double> progress = progressAt(now);
  if (!progress) {
    return std::nullopt;
  }
  return valueAtProgress(*progress, model);
}

BasicAnimation::BasicAnimation(std::string path, std::optional<LayerValue> from,
                               std::optional<LayerValue> to, double seconds)
    : fromValue(std::move(from)), toValue(std::move(to)) {
  keyPath = std::move(path);
  duration = seconds;
}

LayerValue BasicAnimation::valueAtProgress(double progress, const LayerValue& model) const {
  // A missing end is taken from the model value, so an animation given only a target starts from
  // the layer's own value.
  return interpolate(fromValue.value_or(model), toValue.value_or(model), progress);
}

KeyframeAnimation::KeyframeAnimation(std::string path, std::vector<LayerValue> keyValues,
                                     double seconds)
    : values(std::move(keyValues)) {
  keyPath = std::move(path);
  duration = seconds;
}

std::unique_ptr<KeyframeAnimation> KeyframeAnimation::alongPath(std::string path,
                                                                const QPainterPath& figure,
                                                                double seconds) {
  std::vector<LayerValue> vertices;
  // Curves become the corner points of a polygon, and only the first subpath is used. An empty
  // figure gives no values, and the animation then returns the model value.
  const QList<QPolygonF> polygons = figure.toSubpathPolygons();
  if (!polygons.isEmpty()) {
    for (const QPointF& point : polygons.front()) {
      vertices.emplace_back(point);
    }
  }
  return std::make_unique<KeyframeAnimation>(std::move(path), std::move(vertices), seconds);
}

LayerValue KeyframeAnimation::valueAtProgress(double progress, const LayerValue& model) const {
  const std::size_t count = values.size();
  if (count == 0) {
    return model;
  }
  if (count == 1) {
    return values.front();
  }
  const auto keyTime = [&](std::size_t i) {
    // Key times count only when there is one for each value; otherwise the keys are spread evenly,
    // five values at 0, 0.25, 0.5, 0.75 and 1.
    return keyTimes.size() == count ? keyTimes[i]
                                    : static_cast<double>(i) / static_cast<double>(count - 1);
  };
  if (progress <= keyTime(0)) {
    return values.front();
  }
  // The first segment whose end is not yet passed wins. With key times 0, 0.5, 0.5 and 1, progress
  // 0.5 gives the second value and anything above it starts from the third, which makes a jump.
  for (std::size_t i = 0; i + 1 < count; ++i) {
    const double start = keyTime(i);
    const double end = keyTime(i + 1);
    if (progress <= end) {
      double local = end > start ? (progress - start) / (end - start) : 1.0;
      // Eases within the segment, on top of the timing already applied to the whole; segments
      // without a function of their own stay linear.
      if (i < timingFunctions.size()) {
        local = timingFunctions[i].valueAt(local);
      }
      return interpolate(values[i], values[i + 1], local);
    }
  }
  // Progress beyond the last key time holds the last value.
  return values.back();
}

}  // namespace halvorn::layers
