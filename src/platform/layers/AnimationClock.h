#pragma once

#include <QElapsedTimer>

namespace halvorn::layers {

// The time of a layer tree, in seconds. Animations added inside one transaction all begin at the
// transaction's time, so that animations meant to run together keep their phases exactly.
class AnimationClock {
 public:
  virtual ~AnimationClock() = default;
  virtual double now() const = 0;
  // The time of the open transaction, or the present when none is open.
  double transactionTime() const { return depth_ > 0 ? frozen_ : now(); }

 private:
  friend class Transaction;
  int depth_ = 0;
  double frozen_ = 0.0;
};

// Steady time since the clock was made.
class SteadyAnimationClock : public AnimationClock {
 public:
  SteadyAnimationClock() { timer_.start(); }
  double now() const override { return static_cast<double>(timer_.nsecsElapsed()) * 1e-9; }

 private:
  QElapsedTimer timer_;
};

// Time that moves only when told: tests and still pictures of a chosen moment.
class ManualAnimationClock : public AnimationClock {
 public:
  explicit ManualAnimationClock(double start = 0.0) : time_(start) {}
  double now() const override { return time_; }
  void setNow(double seconds) { time_ = seconds; }
  void advance(double seconds) { time_ += seconds; }

 private:
  double time_;
};

// One transaction on a clock (nested ones join the outermost): its time is taken when it opens.
class Transaction {
 public:
  explicit Transaction(AnimationClock& clock) : clock_(clock) {
    if (clock_.depth_++ == 0) {
      clock_.frozen_ = clock_.now();
    }
  }
  ~Transaction() { --clock_.depth_; }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  double time() const { return clock_.frozen_; }

 private:
  AnimationClock& clock_;
};

}  // namespace halvorn::layers
