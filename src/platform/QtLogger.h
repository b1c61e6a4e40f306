#pragma once

#include "catalogue/Environment.h"

namespace halvorn {

// Log lines through Qt's message handler at the info level, each made fit for one line.
class QtLogger : public Logger {
 public:
  void log(const std::string& message) override;
};

// Puts the escaping of loggableText before Qt's message handler, for every message of the process.
void installLoggableMessages();

}  // namespace halvorn
