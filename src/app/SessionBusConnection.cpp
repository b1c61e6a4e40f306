#include "app/SessionBusConnection.h"

#include <QDBusConnection>
#include <QThread>

namespace halvorn {

SessionBusConnection::SessionBusConnection()
    : thread_(QThread::create([] { QDBusConnection::sessionBus(); })) {
  thread_->setObjectName(QStringLiteral("session bus"));
  thread_->start();
}

SessionBusConnection::~SessionBusConnection() { thread_->wait(); }

}  // namespace halvorn
