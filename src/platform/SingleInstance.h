#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace halvorn {

// One running application per user. A second start hands its message (a halvorn: URL, or the
// empty text to bring the window up) to the first over a local socket in the user's runtime
// folder, and ends. The first answers whether it took the message: one longer than
// kMaxMessageBytes it refuses, and the second start says so in its exit status.
class SingleInstance : public QObject {
  Q_OBJECT
 public:
  // A message longer than this is refused: no URL of ours comes near it.
  static constexpr qint64 kMaxMessageBytes = 64 * 1024;

  enum class Delivery {
    noInstance,  // nobody answered: this is the first start
    taken,
    refused,  // the running instance refused the message for its length
  };

  // "$XDG_RUNTIME_DIR/halvorn-instance" when that folder is the user's alone, else "instance" in
  // "halvorn-<user id>" in the temporary folder, made for the user alone; empty (every start is a
  // first one) when that folder is another user's or a link.
  static QString defaultName();
  explicit SingleInstance(QString name = defaultName(), QObject* parent = nullptr);

  // Hands the message only to an instance that runs as this user.
  Delivery sendToRunningInstance(const QString& message, int timeoutMilliseconds = 1000) const;
  // Whether an instance listens on `name` now. Needs no application object, so that a start can
  // tell before making one whether it will hand over; nothing is sent.
  static bool isAnswering(const QString& name = defaultName());
  // Starts answering later starts. A socket left behind by a crashed instance is taken over, but
  // only when no instance answers on it.
  bool listen();
  QString serverName() const { return name_; }

 signals:
  void messageReceived(const QString& message);
  // A later start sent a message longer than kMaxMessageBytes; it was told so.
  void messageRefused();

 private:
  void acceptConnections();

  QString name_;
  QLocalServer server_;
};

}  // namespace halvorn
