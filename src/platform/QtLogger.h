#pragma once

#include "catalogue/Environment.h"

namespace halvorn {

// Log lines through Qt's message handler at the info level.
class QtLogger : public Logger {
 public:
  void log(const std::string& message) override;
};

}  // namespace halvorn
