#include "platform/hue/HueHttpExchange.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include "platform/BoundedReplyBody.h"

namespace halvorn {

HueHttpExchange::HueHttpExchange(qint64 maxBodyBytes, std::chrono::milliseconds deadline,
                                 QObject* parent)
    : QObject(parent),
      manager_(new QNetworkAccessManager(this)),
      maxBodyBytes_(maxBodyBytes),
      deadline_(deadline) {}

HueHttpExchange::~HueHttpExchange() { abortAll(); }

void HueHttpExchange::send(const QByteArray& method, const QUrl& url, const QByteArray& body,
                           std::function<void(HueHttpResult)> done) {
  // Addresses come from settings and the network: nothing but plain web requests, no local files.
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
    QTimer::singleShot(0, this, [done = std::move(done), url] {
      done(
          {false, {}, QStringLiteral("not an http address: %1").arg(url.toDisplayString()), false});
    });
    return;
  }
  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::ManualRedirectPolicy);
  request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
  QNetworkReply* reply = nullptr;
  if (method == "POST") {
    reply = manager_->post(request, body);
  } else if (method == "PUT") {
    reply = manager_->put(request, body);
  } else {
    reply = manager_->get(request);
  }
  auto* timer = new QTimer(reply);
  timer->setSingleShot(true);
  running_[reply] = Running{std::move(done), timer};
  const qint64 limit = maxBodyBytes_;
  connect(timer, &QTimer::timeout, this, [this, reply] {
    finish(reply, {false, {}, QStringLiteral("no answer in time"), false});
  });
  auto* bounded = new BoundedReplyBody(*reply, limit);
  connect(bounded, &BoundedReplyBody::exceeded, this, [this, reply, limit] {
    finish(reply, {false, {}, QStringLiteral("answer larger than %1 bytes").arg(limit), true});
  });
  connect(reply, &QNetworkReply::finished, this, [this, reply, bounded] {
    if (running_.count(reply) == 0) return;
    HueHttpResult result;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError && status == 0) {
      result.failure = reply->errorString();
    } else if (status < 200 || status > 299) {
      result.failure = QStringLiteral("HTTP status %1").arg(status);
    } else {
      result.body = bounded->takeBytes();
      // Taking the rest may have found it too large, and finished the request.
      if (bounded->tooLarge()) return;
      result.answered = true;
    }
    finish(reply, std::move(result));
  });
  timer->start(deadline_);
}

void HueHttpExchange::finish(QNetworkReply* reply, HueHttpResult result) {
  const auto it = running_.find(reply);
  if (it == running_.end()) return;
  auto done = std::move(it->second.done);
  // The entry goes first, so a timer that still fires before the reply is deleted changes nothing.
  running_.erase(it);
  // Has to come before abort(), which emits finished() itself.
  reply->disconnect(this);
  reply->abort();
  reply->deleteLater();
  // Comes last, with the request already forgotten, so the callback may send the next one.
  done(std::move(result));
}

void HueHttpExchange::abortAll() {
  // Emptied before the loop, so running_ holds none of these replies while they are aborted. The
  // callbacks are destroyed with the local map.
  auto running = std::move(running_);
  running_.clear();
  for (auto& [reply, entry] : running) {
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
  }
}

}  // namespace halvorn
