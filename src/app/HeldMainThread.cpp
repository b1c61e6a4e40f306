/*
 * Queues or blocks calls until the main thread decides their fate, then forwards or drops them.
 * state_, kept_ and waiting_ are shared under mutex_; release and discard change the state once
 * and wake the threads blocked in postAndWait.
 */
#include "app/HeldMainThread.h"

namespace halvorn {

HeldMainThread::HeldMainThread(MainThread& target)
    : target_(target), mainThread_(std::this_thread::get_id()) {}

void HeldMainThread::post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    if (state_ == State::discarded) return;
    if (state_ == State::held) {
      kept_.push_back(std::move(task));
      return;
    }
  }
  target_.post(std::move(task));
}

void HeldMainThread::postAndWait(std::function<void()> task) {
  // Waiting here would never end: the main thread is the one that calls release or discard.
  if (std::this_thread::get_id() == mainThread_) {
    task();
    return;
  }
  {
    std::unique_lock lock(mutex_);
    ++waiting_;
    changed_.wait(lock, [this] { return state_ != State::held; });
    --waiting_;
    if (state_ == State::discarded) return;
  }
  // Called without the lock, since it blocks until the main thread has run the task, and that
  // thread may need mutex_ meanwhile, for instance in post.
  target_.postAndWait(std::move(task));
}

void HeldMainThread::release() {
  {
    std::lock_guard lock(mutex_);
    if (state_ != State::held) return;
    // The kept tasks go out before a waiting postAndWait can hand its task over, and before any
    // later post: the target's queue keeps their order.
    for (auto& task : kept_) target_.post(std::move(task));
    kept_.clear();
    state_ = State::released;
  }
  changed_.notify_all();
}

void HeldMainThread::discard() {
  {
    std::lock_guard lock(mutex_);
    if (state_ != State::held) return;
    kept_.clear();
    state_ = State::discarded;
  }
  changed_.notify_all();
}

bool HeldMainThread::holdsAWaitingThread() const {
  std::lock_guard lock(mutex_);
  return waiting_ > 0;
}

}  // namespace halvorn
