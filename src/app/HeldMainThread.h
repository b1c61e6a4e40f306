#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "catalogue/Environment.h"

namespace halvorn {

// A hand-off to the main thread that keeps what it is given until it is released, so that work
// begun before the application is ready reaches the main thread only once the application asks
// for it. Released, it passes on what it kept, in order, and everything after; discarded, it
// drops what it kept and what comes later, and a thread waiting in postAndWait goes on without its
// task having run.
class HeldMainThread : public MainThread {
 public:
  // Made on the main thread; `target` is the real hand-off, used only once released.
  explicit HeldMainThread(MainThread& target);

  void post(std::function<void()> task) override;
  // On another thread, waits until released (then hands the task over and waits for it) or
  // discarded. On the main thread the task runs at once, as with every hand-off.
  void postAndWait(std::function<void()> task) override;

  // On the main thread; each is final and happens at most once.
  void release();
  void discard();

  // Whether a thread waits in postAndWait for the release or the discard.
  bool holdsAWaitingThread() const;

 private:
  enum class State { held, released, discarded };

  MainThread& target_;
  const std::thread::id mainThread_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  State state_ = State::held;
  std::deque<std::function<void()>> kept_;
  int waiting_ = 0;
};

}  // namespace halvorn
