/*
 * Answers HTTP requests on the loopback interface with scripted successes and failures. A new
 * connection gets an entry in pending_, its bytes gather there up to the blank line that ends the
 * headers, and the request is then recorded and answered by the route for its path. An entry in
 * pending_ marks a live connection and goes when the socket reports that it disconnected.
 * Accepting, reading and trickling run from Qt signals and timers, so the owning thread must run
 * its event loop.
 */
#include "UpdateHttpServer.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <stdexcept>

namespace halvorn::test::update {
namespace {

// Bounds on what a client may send before the server hangs up.
constexpr int kMaxHeaderBytes = 64 * 1024;
constexpr int kLifetimeMs = 120 * 1000;

QByteArray reasonOf(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 302:
      return "Found";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
  }
}

}  // namespace

LocalHttpServer::LocalHttpServer() {
  if (!server_.listen(QHostAddress::LocalHost, 0)) {
    throw std::runtime_error("cannot listen on 127.0.0.1");
  }
  connect(&server_, &QTcpServer::newConnection, this, &LocalHttpServer::accept);
  lifetime_.setSingleShot(true);
  // Expiry only stops the listening; connections already accepted stay open.
  connect(&lifetime_, &QTimer::timeout, this, [this] { server_.close(); });
  lifetime_.start(kLifetimeMs);
}

LocalHttpServer::~LocalHttpServer() {
  server_.close();
  for (auto& [socket, buffer] : pending_) {
    // Disconnected from this object first: abort() can emit disconnected, whose handler would
    // erase from pending_ while this loop walks it.
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
  }
}

QString LocalHttpServer::baseAddress() const {
  return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort());
}

int LocalHttpServer::requestsFor(const QString& path) const {
  int count = 0;
  for (const auto& seen : requests_) count += seen.path == path ? 1 : 0;
  return count;
}

void LocalHttpServer::accept() {
  // One signal may stand for several waiting connections, so the queue is emptied.
  while (QTcpSocket* socket = server_.nextPendingConnection()) {
    pending_[socket];
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
      pending_.erase(socket);
      socket->deleteLater();
    });
  }
}

void LocalHttpServer::readRequest(QTcpSocket* socket) {
  const auto it = pending_.find(socket);
  if (it == pending_.end()) return;
  QByteArray& buffer = it->second;
  buffer += socket->readAll();
  const int end = static_cast<int>(buffer.indexOf("\r\n\r\n"));
  if (end < 0) {
    // The abort erases the entry through the disconnected handler, so buffer must not be touched
    // after it.
    if (buffer.size() > kMaxHeaderBytes) socket->abort();
    return;
  }
  const QByteArray headers = buffer.left(end);
  const QList<QByteArray> requestLine = headers.left(headers.indexOf("\r\n")).split(' ');
  const QString path = requestLine.size() >= 2 ? QString::fromLatin1(requestLine[1]) : QString();
  // Cleared before respond(), because a dropped route aborts the socket and with that erases the
  // entry this reference points to.
  buffer.clear();
  requests_.push_back({path, headers});
  respond(socket, path);
}

void LocalHttpServer::respond(QTcpSocket* socket, const QString& path) {
  const auto found = routes_.find(path);
  const Route route =
      found != routes_.end() ? found->second : Route{Behaviour::answer, 404, "not here"};
  const auto head = [](int status, qsizetype length, const QByteArray& extra = {}) {
    return "HTTP/1.1 " + QByteArray::number(status) + " " + reasonOf(status) +
           "\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
           QByteArray::number(length) + "\r\nConnection: close\r\n" + extra + "\r\n";
  };
  switch (route.behaviour) {
    case Behaviour::answer:
      socket->write(head(route.status, route.body.size()) + route.body);
      socket->disconnectFromHost();
      break;
    case Behaviour::truncated:
      // A body of 101 bytes is announced as 101, but only 50 are sent before the close.
      socket->write(head(route.status, route.body.size()) + route.body.left(route.body.size() / 2));
      socket->disconnectFromHost();
      break;
    case Behaviour::dropped:
      socket->abort();
      break;
    case Behaviour::stalled:
      socket->write(head(route.status, route.body.size()));
      socket->flush();
      break;
    case Behaviour::silent:
      break;
    case Behaviour::redirect:
      socket->write(head(302, 0, "Location: " + route.body + "\r\n"));
      socket->disconnectFromHost();
      break;
    case Behaviour::redirectLoop:
      socket->write(head(302, 0, "Location: " + path.toUtf8() + "\r\n"));
      socket->disconnectFromHost();
      break;
    case Behaviour::trickle:
      socket->write(head(route.status, route.body.size()));
      socket->flush();
      trickle(socket, route.body, 0);
      break;
  }
}

// Writes one byte per timer shot, then calls itself with sent one higher. A body of 3 bytes is
// written at sent 0, 1 and 2, and the call with 3 closes the connection, about 150 ms after the
// headers.
void LocalHttpServer::trickle(QTcpSocket* socket, const QByteArray& body, qsizetype sent) {
  if (sent >= body.size()) {
    socket->disconnectFromHost();
    return;
  }
  // The socket is the timer's context: a closed connection stops the trickle.
  QTimer::singleShot(kTrickleMs, socket, [this, socket, body, sent] {
    // A disconnected socket lives on until its deleteLater() runs, so the timer can still fire for
    // it.
    if (pending_.find(socket) == pending_.end()) return;
    socket->write(body.mid(sent, 1));
    socket->flush();
    trickle(socket, body, sent + 1);
  });
}

}  // namespace halvorn::test::update
