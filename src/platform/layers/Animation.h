#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QTransform>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/layers/TimingFunction.h"

namespace halvorn::layers {

// What an animation moves: a number ("position.x", "transform.rotation.z", "opacity"), a point
// ("position") or a transform ("transform").
using LayerValue = std::variant<double, QPointF, QTransform>;

LayerValue interpolate(const LayerValue& from, const LayerValue& to, double fraction);

// Whether an animation's value holds before it begins and after it ends.
enum class FillMode { Removed, Forwards, Backwards, Both };

// One animation of one key path of a layer. Times are seconds of the layer tree's clock.
class Animation {
 public:
  virtual ~Animation() = default;

  std::string keyPath;
  double duration = 0.25;
  // Delay after the start of the transaction that added the animation.
  double beginTime = 0.0;
  TimingFunction timingFunction = TimingFunction::linear();
  bool autoreverses = false;
  // Cycles to run (a fraction runs part of the last one); 0 means once.
  double repeatCount = 0.0;
  FillMode fillMode = FillMode::Removed;
  bool removedOnCompletion = true;

  // Set by the layer when the animation is added: the clock time at which it begins.
  double startTime = 0.0;

  // Length of all cycles together, reversals included.
  double activeDuration() const;
  // The animation has run its course and asks to be taken off its layer.
  bool isFinishedAt(double now) const;
  // The paced fraction (0 to 1) of the animation at `now`, or nothing when it gives no value
  // then (before its start or after its end, without filling).
  std::optional<double> progressAt(double now) const;
  // The animated value at `now` over the layer's own (model) value, or nothing.
  std::optional<LayerValue> valueAt(double now, const LayerValue& model) const;

 protected:
  virtual LayerValue valueAtProgress(double progress, const LayerValue& model) const = 0;
};

// From one value to another; a missing end is the layer's own value.
class BasicAnimation : public Animation {
 public:
  BasicAnimation(std::string path, std::optional<LayerValue> from, std::optional<LayerValue> to,
                 double seconds);

  std::optional<LayerValue> fromValue;
  std::optional<LayerValue> toValue;

 protected:
  LayerValue valueAtProgress(double progress, const LayerValue& model) const override;
};

// Through a list of values, each reached at its key time (evenly spaced when none are given),
// each segment paced by its own timing function (linear when none is given).
class KeyframeAnimation : public Animation {
 public:
  KeyframeAnimation(std::string path, std::vector<LayerValue> values, double seconds);
  // Along the vertices of a path (its first figure), each vertex reached after an equal share
  // of the duration; a closed figure ends where it began.
  static std::unique_ptr<KeyframeAnimation> alongPath(std::string path, const QPainterPath& figure,
                                                      double seconds);

  std::vector<LayerValue> values;
  std::vector<double> keyTimes;
  std::vector<TimingFunction> timingFunctions;

 protected:
  LayerValue valueAtProgress(double progress, const LayerValue& model) const override;
};

}  // namespace halvorn::layers
