#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <map>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace halvorn {

// The outcome of one request: the body of a 2xx answer, or why there is none.
struct HueHttpResult {
  bool answered = false;
  QByteArray body;
  QString failure;  // set when not answered
  // The body exceeded the size limit (the request was cut off).
  bool tooLarge = false;
};

// Plain HTTP requests to the bridge and the portal: http and https addresses only, a deadline for
// the whole exchange, a bound on the body, no cache, no redirects. Callbacks run on the thread of the object, once each; none
// runs after the object is gone or `abortAll` was called.
class HueHttpExchange : public QObject {
  Q_OBJECT

 public:
  HueHttpExchange(qint64 maxBodyBytes, std::chrono::milliseconds deadline,
                  QObject* parent = nullptr);
  ~HueHttpExchange() override;

  // `method` is "GET", "POST" or "PUT"; the body is sent as JSON.
  void send(const QByteArray& method, const QUrl& url, const QByteArray& body,
            std::function<void(HueHttpResult)> done);
  void abortAll();
  int running() const { return static_cast<int>(running_.size()); }

 private:
  struct Running {
    std::function<void(HueHttpResult)> done;
    QTimer* deadline;
  };
  void finish(QNetworkReply* reply, HueHttpResult result);

  QNetworkAccessManager* manager_;
  qint64 maxBodyBytes_;
  std::chrono::milliseconds deadline_;
  std::map<QNetworkReply*, Running> running_;
};

}  // namespace halvorn
