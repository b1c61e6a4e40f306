#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <map>

namespace halvorn {

struct Notification {
  QString name;
  QObject* object = nullptr;  // the sender, when it gave one
  QVariantMap userInfo;
};

// Named notifications delivered to callbacks on the main thread, in the order observers were
// added. Observers are removed by token or, when they gave an owner, when the owner is destroyed.
class NotificationHub : public QObject {
  Q_OBJECT
 public:
  using Callback = std::function<void(const Notification&)>;

  // The process-wide hub: the place where the window posts "shake" and the screens listen.
  static NotificationHub& defaultHub();

  explicit NotificationHub(QObject* parent = nullptr);

  int addObserver(const QString& name, QObject* owner, Callback callback);
  void removeObserver(int token);
  // On the main thread observers run before post returns; from another thread they run later on
  // the main thread.
  void post(const QString& name, QObject* object = nullptr, const QVariantMap& userInfo = {});
  int observerCount(const QString& name) const;

 private:
  struct Observer {
    QString name;
    QPointer<QObject> owner;
    bool hadOwner = false;
    Callback callback;
  };
  void deliver(const Notification& notification);

  int nextToken_ = 1;
  std::map<int, Observer> observers_;
};

}  // namespace halvorn
