#pragma once

#include "catalogue/Environment.h"

namespace halvorn {

// The machine's clock.
class SystemClock : public Clock {
 public:
  std::chrono::system_clock::time_point now() const override {
    return std::chrono::system_clock::now();
  }
};

}  // namespace halvorn
