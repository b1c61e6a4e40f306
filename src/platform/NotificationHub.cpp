/*
 * Keeps callbacks in a map under rising tokens and runs those whose name equals that of a posted
 * notification. A post on the hub's own thread goes straight to deliver; from another thread a
 * copy of the notification is queued for the hub's event loop. Since tokens only grow, the map's
 * order is the order of adding.
 */
#include "platform/NotificationHub.h"

#include <QThread>
#include <vector>

namespace halvorn {

NotificationHub& NotificationHub::defaultHub() {
  static NotificationHub hub;
  return hub;
}

NotificationHub::NotificationHub(QObject* parent) : QObject(parent) {}

int NotificationHub::addObserver(const QString& name, QObject* owner, Callback callback) {
  const int token = nextToken_++;
  observers_[token] = Observer{name, owner, owner != nullptr, std::move(callback)};
  if (owner != nullptr) {
    connect(owner, &QObject::destroyed, this, [this, token] { observers_.erase(token); });
  }
  return token;
}

void NotificationHub::removeObserver(int token) { observers_.erase(token); }

int NotificationHub::observerCount(const QString& name) const {
  int count = 0;
  for (const auto& [token, observer] : observers_) {
    if (observer.name == name) ++count;
  }
  return count;
}

void NotificationHub::post(const QString& name, QObject* object, const QVariantMap& userInfo) {
  Notification notification{name, object, userInfo};
  if (QThread::currentThread() == thread()) {
    deliver(notification);
  } else {
    QMetaObject::invokeMethod(
        this, [this, notification] { deliver(notification); }, Qt::QueuedConnection);
  }
}

void NotificationHub::deliver(const Notification& notification) {
  // A callback may add or remove observers: collect the tokens first and skip those gone since.
  std::vector<int> tokens;
  for (const auto& [token, observer] : observers_) {
    if (observer.name == notification.name) tokens.push_back(token);
  }
  for (int token : tokens) {
    const auto it = observers_.find(token);
    if (it == observers_.end()) continue;
    // A null owner could also mean that none was given, so hadOwner is needed to recognise one
    // that has been destroyed.
    if (it->second.hadOwner && it->second.owner.isNull()) {
      observers_.erase(it);
      continue;
    }
    // Runs a copy, because the callback may remove its own observer and would then destroy the
    // stored function while it runs.
    const Callback callback = it->second.callback;
    callback(notification);
  }
}

}  // namespace halvorn
