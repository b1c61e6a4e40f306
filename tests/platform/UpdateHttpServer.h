#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTimer>
#include <map>
#include <vector>

class QTcpSocket;

namespace halvorn::test::update {

// A small HTTP/1.1 server on 127.0.0.1 (an ephemeral port) for the tests, on the thread that made
// it. Each path answers in one of the ways a real server can fail. It closes every connection
// when destroyed and stops listening by itself after a while.
class LocalHttpServer : public QObject {
  Q_OBJECT

 public:
  enum class Behaviour {
    answer,        // the status and the body
    truncated,     // announces the whole body, sends half of it, closes
    dropped,       // closes the connection without an answer
    stalled,       // sends the status line and headers, then nothing
    silent,        // reads the request and never answers
    redirect,      // 302 to the address in the body
    trickle,       // the status line and headers, then one byte of the body every kTrickleMs
    redirectLoop,  // 302 to the path that was asked for
  };
  static constexpr int kTrickleMs = 50;
  struct Route {
    Behaviour behaviour = Behaviour::answer;
    int status = 200;
    QByteArray body;
  };

  LocalHttpServer();
  ~LocalHttpServer() override;

  QString baseAddress() const;
  void serve(const QString& path, Route route) { routes_[path] = std::move(route); }
  void serveFile(const QString& path, const QByteArray& body) {
    serve(path, {Behaviour::answer, 200, body});
  }

  // Every request seen: its path and its header block.
  struct Seen {
    QString path;
    QByteArray headers;
  };
  const std::vector<Seen>& requests() const { return requests_; }
  int requestsFor(const QString& path) const;

 private:
  void accept();
  void readRequest(QTcpSocket* socket);
  void respond(QTcpSocket* socket, const QString& path);

  void trickle(QTcpSocket* socket, const QByteArray& body, qsizetype sent);

  QTcpServer server_;
  QTimer lifetime_;
  std::map<QString, Route> routes_;
  std::map<QTcpSocket*, QByteArray> pending_;
  std::vector<Seen> requests_;
};

}  // namespace halvorn::test::update
