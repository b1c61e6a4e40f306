#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "app/HeldMainThread.h"
#include "support/MemoryEnvironment.h"

namespace halvorn::test {
namespace {

using namespace std::chrono_literals;

// A worker's hand-overs through a held hand-off, seen from the main thread.
class HeldMainThreadTest : public testing::Test {
 protected:
  // Runs the target's tasks until the worker waits in the held hand-off: what it posted before
  // has reached the hand-off by then, and would be in the target's queue had it passed through.
  bool runUntilTheWorkerWaits() {
    return runUntil([this] { return held_.holdsAWaitingThread() || workerReturned_; });
  }
  // Runs the target's tasks until `done`; answers whether that came within the time.
  template <typename Done>
  bool runUntil(Done done, std::chrono::milliseconds time = 10s) {
    const auto end = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < end) {
      target_.runPending();
      if (done()) return true;
      std::this_thread::sleep_for(1ms);
    }
    return false;
  }

  QueueMainThread target_;
  HeldMainThread held_{target_};
  std::vector<int> ran_;
  std::atomic<bool> workerReturned_{false};
};

TEST_F(HeldMainThreadTest, KeepsEverythingUntilReleasedThenPassesItOnInOrder) {
  std::thread worker([this] {
    held_.post([this] { ran_.push_back(1); });
    held_.postAndWait([this] { ran_.push_back(2); });
    workerReturned_ = true;
  });
  ASSERT_TRUE(runUntilTheWorkerWaits());
  target_.runPending();
  EXPECT_TRUE(ran_.empty());
  EXPECT_FALSE(workerReturned_) << "the worker waits for its hand-over";

  held_.release();
  ASSERT_TRUE(runUntil([this] { return workerReturned_.load(); }));
  worker.join();
  EXPECT_EQ(ran_, (std::vector<int>{1, 2}));
  held_.post([this] { ran_.push_back(3); });  // released: straight through
  target_.runPending();
  EXPECT_EQ(ran_, (std::vector<int>{1, 2, 3}));
}

TEST_F(HeldMainThreadTest, DiscardedItLetsAWaitingWorkerGoWithoutRunningAnything) {
  std::thread worker([this] {
    held_.post([this] { ran_.push_back(1); });
    held_.postAndWait([this] { ran_.push_back(2); });
    workerReturned_ = true;
    held_.post([this] { ran_.push_back(3); });
  });
  ASSERT_TRUE(runUntilTheWorkerWaits());
  EXPECT_FALSE(workerReturned_);
  held_.discard();
  worker.join();
  EXPECT_TRUE(workerReturned_);
  held_.release();  // too late: discarding was final
  // Everything the worker posted was posted before it ended.
  target_.runPending();
  EXPECT_TRUE(ran_.empty());
}

TEST_F(HeldMainThreadTest, OnTheMainThreadAWaitedTaskRunsAtOnce) {
  held_.postAndWait([this] { ran_.push_back(1); });
  EXPECT_EQ(ran_, std::vector<int>{1});
}

}  // namespace
}  // namespace halvorn::test
