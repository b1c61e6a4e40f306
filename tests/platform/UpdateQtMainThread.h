#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QMetaObject>
#include <QThread>
#include <functional>

#include "catalogue/Environment.h"

namespace halvorn::test::update {

// The application's main thread as the core sees it, on Qt's event loop.
class QtTestMainThread : public MainThread {
 public:
  void post(std::function<void()> task) override {
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(task), Qt::QueuedConnection);
  }
  void postAndWait(std::function<void()> task) override {
    if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
      task();
    } else {
      QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(task),
                                Qt::BlockingQueuedConnection);
    }
  }
};

// Runs the event loop until `done` holds; the bound only keeps a broken test from hanging.
inline bool runEventsUntil(const std::function<bool()>& done, int boundMs = 20000) {
  QDeadlineTimer deadline(boundMs);
  while (!done() && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
  }
  return done();
}

}  // namespace halvorn::test::update
