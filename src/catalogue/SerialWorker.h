#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace halvorn {

// One background thread that runs the jobs handed to it one after the other, in the order they
// came. The thread starts with the first job. Destroying the worker drops the jobs not yet begun
// and waits for the one under way, so no job outlives its owner; a job that needs to report back
// posts to the main thread itself and must not wait for it.
class SerialWorker {
 public:
  SerialWorker() = default;
  ~SerialWorker();
  SerialWorker(const SerialWorker&) = delete;
  SerialWorker& operator=(const SerialWorker&) = delete;

  void post(std::function<void()> job);
  // Whether a job runs or waits.
  bool busy() const;

 private:
  void run();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool running_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace halvorn
