#pragma once

#include <QAnimationDriver>
#include <QCoreApplication>

namespace halvorn::test {

// Drives Qt's animations by hand: time moves only when the test advances it.
class AnimationClock : public QAnimationDriver {
 public:
  AnimationClock() {
    // Qt reads the driver's time relative to the moment it started it.
    connect(this, &QAnimationDriver::started, this, [this] { startedAt_ = now_; });
    install();
  }
  ~AnimationClock() override { uninstall(); }
  qint64 elapsed() const override { return now_ - startedAt_; }
  // Moves time forward in frame-sized steps, letting queued work (finished handlers that start
  // the next animation) run between them.
  void advance(qint64 milliseconds) {
    const qint64 end = now_ + milliseconds;
    QCoreApplication::processEvents();
    while (now_ < end) {
      now_ = std::min(end, now_ + kFrame);
      advanceAnimation();
      QCoreApplication::processEvents();
    }
  }

 private:
  static constexpr qint64 kFrame = 10;
  qint64 now_ = 0;
  qint64 startedAt_ = 0;
};

}  // namespace halvorn::test
