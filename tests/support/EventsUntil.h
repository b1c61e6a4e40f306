#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>

namespace halvorn::test {

// Runs the event loop until `done` holds and answers whether it did. The limit is generous: only
// a fault reaches it, and the caller's assertion then fails.
inline bool eventsUntil(const std::function<bool()>& done, int milliseconds = 20000) {
  QElapsedTimer deadline;
  deadline.start();
  while (!done()) {
    if (deadline.elapsed() > milliseconds) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
  return true;
}

}  // namespace halvorn::test
