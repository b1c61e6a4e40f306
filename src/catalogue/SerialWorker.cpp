/*
 * Callers queue jobs under the mutex, and a single thread sleeps on the condition variable until
 * there is a job or a stop request.
 */
#include "catalogue/SerialWorker.h"

namespace halvorn {

SerialWorker::~SerialWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void SerialWorker::post(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  }
  wake_.notify_all();
}

bool SerialWorker::busy() const {
  std::lock_guard lock(mutex_);
  return running_ || !jobs_.empty();
}

void SerialWorker::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_) return;
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    // Set under the same lock that took the job, so busy sees no gap between waiting and running.
    running_ = true;
    // Unlocked so that a job can itself call post or busy without deadlock.
    lock.unlock();
    job();
    // The job's captures go before the worker reads as idle.
    job = nullptr;
    lock.lock();
    running_ = false;
  }
}

}  // namespace halvorn
