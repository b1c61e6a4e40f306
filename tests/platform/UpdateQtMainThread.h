#pragma once

#include <QCoreApplication>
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

}  // namespace halvorn::test::update
