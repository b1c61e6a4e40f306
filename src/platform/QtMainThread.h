#pragma once

#include "catalogue/Environment.h"

namespace halvorn {

// Hands work to the thread of the application object through its event loop.
class QtMainThread : public MainThread {
 public:
  void post(std::function<void()> task) override;
  // Off the main thread this blocks until the main thread has run the task; on it the task runs
  // at once, since waiting for our own event loop would never end.
  void postAndWait(std::function<void()> task) override;
  static bool isMainThread();
};

}  // namespace halvorn
