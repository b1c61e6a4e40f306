#include "platform/SingleInstance.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace halvorn {

QString SingleInstance::defaultName() {
  // The user's runtime folder is theirs alone, so nobody else can reach the socket in it.
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QFileInfo(runtime).isDir() && QFileInfo(runtime).isWritable()) {
    return runtime + "/halvorn-instance";
  }
  return QStringLiteral("halvorn-%1").arg(static_cast<qulonglong>(getuid()));
}

SingleInstance::SingleInstance(QString name, QObject* parent)
    : QObject(parent), name_(std::move(name)) {
  // No access options: with them Qt binds elsewhere and renames the socket into place, silently
  // replacing a running instance's. The socket file gets the user's umask; the default name lies
  // in the user's own runtime folder.
  connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
}

namespace {
constexpr char kTaken[] = "taken\n";
constexpr char kRefused[] = "refused\n";
}  // namespace

SingleInstance::Delivery SingleInstance::sendToRunningInstance(const QString& message,
                                                               int timeoutMilliseconds) const {
  QLocalSocket socket;
  socket.connectToServer(name_);
  if (!socket.waitForConnected(timeoutMilliseconds)) return Delivery::noInstance;
  // A message beyond the limit goes only as far as the receiver needs to see that it is.
  QByteArray bytes = message.toUtf8().left(kMaxMessageBytes + 1);
  bytes.append('\n');
  socket.write(bytes);
  if (!socket.waitForBytesWritten(timeoutMilliseconds)) return Delivery::noInstance;
  // The receiver answers once it has the whole line, then closes.
  QByteArray answer;
  while (!answer.contains('\n') && socket.state() == QLocalSocket::ConnectedState &&
         socket.waitForReadyRead(timeoutMilliseconds)) {
    answer += socket.readAll();
  }
  answer += socket.readAll();
  return answer == kRefused ? Delivery::refused : Delivery::taken;
}

bool SingleInstance::isAnswering(const QString& name) {
  // Where the local server puts the socket: the name itself when absolute, else in the temporary
  // folder.
  const QString path = name.startsWith('/') ? name : QDir::cleanPath(QDir::tempPath()) + '/' + name;
  const QByteArray encoded = QFile::encodeName(path);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (encoded.isEmpty() || static_cast<std::size_t>(encoded.size()) >= sizeof(address.sun_path)) {
    return false;
  }
  std::copy(encoded.begin(), encoded.end(), address.sun_path);
  const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket < 0) return false;
  // A socket left behind by a crashed instance refuses the connection.
  const bool answered =
      ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
  ::close(socket);
  return answered;
}

bool SingleInstance::listen() {
  if (server_.listen(name_)) return true;
  if (server_.serverError() != QAbstractSocket::AddressInUseError) return false;
  QLocalSocket probe;
  probe.connectToServer(name_);
  if (probe.waitForConnected(200)) return false;  // somebody is really there
  QLocalServer::removeServer(name_);
  return server_.listen(name_);
}

void SingleInstance::acceptConnections() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    auto* buffer = new QByteArray;
    connect(socket, &QObject::destroyed, this, [buffer] { delete buffer; });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // A peer that never finishes its line is dropped.
    QTimer::singleShot(5000, socket, [socket] { socket->abort(); });
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] {
      buffer->append(socket->readAll());
      const qsizetype end = buffer->indexOf('\n');
      if (end < 0) {
        // The sender stops one byte beyond the limit; a peer that goes on is not one of ours.
        if (buffer->size() > kMaxMessageBytes + 1) socket->abort();
        return;
      }
      if (end > kMaxMessageBytes) {
        socket->write(kRefused);
        socket->disconnectFromServer();
        emit messageRefused();
        return;
      }
      const QString message = QString::fromUtf8(buffer->left(end));
      socket->write(kTaken);
      socket->disconnectFromServer();
      emit messageReceived(message);
    });
  }
}

}  // namespace halvorn
