/*
 * Runs tasks on the application object's thread through its event queue, with or without waiting
 * for them to finish.
 */
#include "platform/QtMainThread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace halvorn {

bool QtMainThread::isMainThread() {
  return QCoreApplication::instance() != nullptr &&
         QThread::currentThread() == QCoreApplication::instance()->thread();
}

// Even a call from the main thread is queued, so the task runs after this returns.
void QtMainThread::post(std::function<void()> task) {
  QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(task), Qt::QueuedConnection);
}

void QtMainThread::postAndWait(std::function<void()> task) {
  if (isMainThread()) {
    task();
    return;
  }
  QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(task),
                            Qt::BlockingQueuedConnection);
}

}  // namespace halvorn
