#pragma once

#include "toolkit/WebPageReachability.h"

namespace halvorn {

// A fixed answer the test can change.
class FixedReachability : public Reachability {
 public:
  explicit FixedReachability(NetworkStatus status) : status_(status) {}
  NetworkStatus currentReachabilityStatus() override { return status_; }
  void setStatus(NetworkStatus status) { status_ = status; }

 private:
  NetworkStatus status_;
};

}  // namespace halvorn
