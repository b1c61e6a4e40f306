#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>
#include <string>

#include "support/EventsUntil.h"
#include "support/MemoryEnvironment.h"
#include "support/TestHome.h"

namespace halvorn::test {

// Lets deleteLater run.
inline void flushDeletes() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

// The real bundle and a documents folder in the temporary home.
inline DirectoryFolders bundleFolders() {
  return DirectoryFolders((temporaryHome() / "Documents").string(), HALVORN_BUNDLE_DIR);
}

// A tiny HTTP/1.0 server on 127.0.0.1 with canned answers by path. Requests for paths marked
// `hold` get no answer until the server goes away. It stops with the test.
class LocalHttpServer : public QObject {
 public:
  struct Answer {
    int status = 200;
    QByteArray contentType = "text/html; charset=utf-8";
    QByteArray body;
    bool hold = false;
  };

  LocalHttpServer() {
    QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        socket->setParent(this);
        QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
      }
    });
    server_.listen(QHostAddress::LocalHost, 0);
  }

  bool isListening() const { return server_.isListening(); }
  QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }
  void answer(const QString& path, Answer answer) { answers_[path] = std::move(answer); }
  // Request targets seen so far (path and query).
  const QStringList& requests() const { return requests_; }

 private:
  void serve(QTcpSocket* socket) {
    QByteArray& buffer = buffers_[socket];
    buffer += socket->readAll();
    if (!buffer.contains("\r\n\r\n") || buffer.size() > 65536) return;
    const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
    buffers_.remove(socket);
    const QString target = requestLine.size() > 1 ? QString::fromLatin1(requestLine[1]) : QString();
    requests_ << target;
    const QString path = target.section('?', 0, 0);
    const auto it = answers_.constFind(path);
    Answer answer = it == answers_.constEnd() ? Answer{404, "text/plain", "not found", false} : *it;
    if (answer.hold) return;
    QByteArray reply = "HTTP/1.0 " + QByteArray::number(answer.status) +
                       " X\r\nContent-Type: " + answer.contentType +
                       "\r\nContent-Length: " + QByteArray::number(answer.body.size()) +
                       "\r\nConnection: close\r\n\r\n" + answer.body;
    socket->write(reply);
    socket->disconnectFromHost();
  }

  QTcpServer server_;
  QHash<QString, Answer> answers_;
  QHash<QTcpSocket*, QByteArray> buffers_;
  QStringList requests_;
};

}  // namespace halvorn::test
