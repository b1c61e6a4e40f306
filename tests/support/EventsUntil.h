#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QEventLoop>
#include <QThread>
#include <functional>

namespace halvorn::test {

// How long eventsUntil waits at most. Only a fault reaches it (the caller's assertion then fails),
// so it is generous: on a loaded machine a background load, such as the fonts the first text
// drawn loads, can take many seconds.
inline constexpr int kEventsUntilLimitMs = 60000;

// Runs the event loop until `done` holds and answers whether it did within `milliseconds`.
// Objects released with deleteLater go as they would in the application's own loop. Between
// rounds the thread sleeps a moment, for conditions that other threads make true without
// posting an event.
inline bool eventsUntil(const std::function<bool()>& done, int milliseconds = kEventsUntilLimitMs) {
  const QDeadlineTimer deadline(milliseconds);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QThread::msleep(1);
  }
  return true;
}

// Runs the event loop for a while, for checks that something does not happen.
inline void eventsFor(int milliseconds) {
  eventsUntil([] { return false; }, milliseconds);
}

}  // namespace halvorn::test
