#pragma once

namespace halvorn::layers {

// A pacing curve of an animation: a cubic Bézier from (0, 0) to (1, 1) through two control
// points, mapping the elapsed fraction of a duration to the fraction of the change shown.
class TimingFunction {
 public:
  constexpr TimingFunction(double x1, double y1, double x2, double y2)
      : x1_(x1), y1_(y1), x2_(x2), y2_(y2) {}

  static constexpr TimingFunction linear() { return {0.0, 0.0, 1.0, 1.0}; }
  static constexpr TimingFunction easeIn() { return {0.42, 0.0, 1.0, 1.0}; }
  static constexpr TimingFunction easeOut() { return {0.0, 0.0, 0.58, 1.0}; }
  static constexpr TimingFunction easeInEaseOut() { return {0.42, 0.0, 0.58, 1.0}; }

  // The curve's y where its x is `fraction` (clamped to [0, 1]).
  double valueAt(double fraction) const;

  bool isLinear() const { return x1_ == y1_ && x2_ == y2_; }

 private:
  double x1_, y1_, x2_, y2_;
};

}  // namespace halvorn::layers
