#include "platform/SingleInstance.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cerrno>

namespace halvorn {

namespace {

// A folder nobody but this user can write: a real folder (no link), the user's own, closed to
// everyone else. Another user who could write it could put a socket of theirs in the place of ours.
bool isPrivateFolder(const QString& path) {
  struct stat status {};
  return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
         status.st_uid == ::getuid() && (status.st_mode & 077) == 0;
}

// Makes the folder for the user alone, or closes one of the user's own that is open to others.
bool makePrivateFolder(const QString& path) {
  const QByteArray encoded = QFile::encodeName(path);
  if (::mkdir(encoded.constData(), 0700) != 0 && errno != EEXIST) return false;
  struct stat status {};
  if (::lstat(encoded.constData(), &status) != 0 || !S_ISDIR(status.st_mode) ||
      status.st_uid != ::getuid()) {
    return false;
  }
  return (status.st_mode & 077) == 0 || ::chmod(encoded.constData(), 0700) == 0;
}

// Whether the other end of a connected local socket runs as this user.
bool peerIsThisUser(int socket) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer &&
         peer.uid == ::getuid();
}

}  // namespace

QString SingleInstance::defaultName() {
  // The user's runtime folder is theirs alone, so nobody else can reach the socket in it.
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && isPrivateFolder(runtime)) return runtime + "/halvorn-instance";
  const QString folder =
      QDir::cleanPath(QDir::tempPath()) + QStringLiteral("/halvorn-%1").arg(::getuid());
  if (makePrivateFolder(folder)) return folder + "/instance";
  qInfo(
      "No folder of this user's alone for the running instance's socket (%s is not one): every "
      "start opens a window of its own.",
      qPrintable(folder));
  return {};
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
  // An address goes to no other user's program, whatever took the socket's name.
  if (!peerIsThisUser(static_cast<int>(socket.socketDescriptor()))) return Delivery::noInstance;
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
  // A socket left behind by a crashed instance refuses the connection; one of another user's does
  // not count.
  const bool answered =
      ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 &&
      peerIsThisUser(socket);
  ::close(socket);
  return answered;
}

bool SingleInstance::listen() {
  if (server_.listen(name_)) return true;
  if (server_.serverError() != QAbstractSocket::AddressInUseError) return false;
  QLocalSocket probe;
  probe.connectToServer(name_);
  // Somebody is really there; a socket of another user's in the name's place is not kept.
  if (probe.waitForConnected(200) && peerIsThisUser(static_cast<int>(probe.socketDescriptor()))) {
    return false;
  }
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
