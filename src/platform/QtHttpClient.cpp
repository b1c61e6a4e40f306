#include "platform/QtHttpClient.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <memory>

#include "platform/BoundedReplyBody.h"

namespace halvorn {
namespace {

bool isWebAddress(const QUrl& url) {
  return url.isValid() &&
         (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

// What the reply gives, checked: a status, the whole body, or the reason there is none.
HttpResponse responseOf(QNetworkReply& reply, std::string body, const std::string& refusal) {
  HttpResponse response;
  response.status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  response.body = std::move(body);
  if (!refusal.empty()) {
    response.error = refusal;
  } else if (reply.error() != QNetworkReply::NoError) {
    response.error = reply.errorString().toStdString();
  } else if (response.status < 200 || response.status >= 300) {
    response.error = "HTTP status " + std::to_string(response.status);
  } else {
    // A connection that closes early can look like a clean end; the announced length says not.
    bool known = false;
    const qlonglong announced =
        reply.header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    if (known && announced != static_cast<qlonglong>(response.body.size())) {
      response.error = "the body ended after " + std::to_string(response.body.size()) + " of " +
                       std::to_string(announced) + " bytes";
    }
  }
  return response;
}

}  // namespace

std::string durationText(std::chrono::milliseconds duration) {
  if (duration.count() % 1000 == 0) return std::to_string(duration.count() / 1000) + " s";
  return std::to_string(duration.count()) + " ms";
}

QtHttpClient::QtHttpClient(QObject* parent, std::int64_t maxBodyBytes)
    : QObject(parent), maxBodyBytes_(maxBodyBytes) {}

QNetworkAccessManager& QtHttpClient::manager() {
  if (manager_ == nullptr) {
    manager_ = new QNetworkAccessManager(this);
    manager_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
  }
  return *manager_;
}

QtHttpClient::~QtHttpClient() {
  // Requests still running end without an answer: their owners are going away too.
  for (QNetworkReply* reply : running_) {
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
  }
}

// One request from its start to its answer, across the redirects it follows.
struct QtHttpClient::Transfer {
  std::string url;
  std::chrono::milliseconds timeout;
  std::function<void(HttpResponse)> done;
  std::string refusal;
  int redirects = 0;
  QNetworkReply* reply = nullptr;
  // A child of the client, so that it goes with the client; the request's answer ends it too.
  QTimer* deadline = nullptr;
};

void QtHttpClient::get(const std::string& url, std::chrono::milliseconds timeout,
                       std::function<void(HttpResponse)> done) {
  const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
  if (!isWebAddress(address)) {
    HttpResponse refused;
    refused.error = "not an http or https address: " + url;
    QTimer::singleShot(0, this, [done = std::move(done), refused] { done(refused); });
    return;
  }
  auto transfer = std::make_shared<Transfer>();
  transfer->url = url;
  transfer->timeout = timeout;
  transfer->done = std::move(done);
  // Qt's transfer time-out counts only the time without data; this one ends the whole request.
  transfer->deadline = new QTimer(this);
  transfer->deadline->setSingleShot(true);
  // The replies keep the transfer alive, the timer only looks at it.
  connect(transfer->deadline, &QTimer::timeout, this, [weak = std::weak_ptr<Transfer>(transfer)] {
    const auto running = weak.lock();
    if (!running) return;
    if (running->refusal.empty()) {
      running->refusal = running->url + " timed out after " + durationText(running->timeout);
    }
    if (running->reply != nullptr) running->reply->abort();
  });
  transfer->deadline->start(timeout);
  send(transfer, address);
}

void QtHttpClient::send(const std::shared_ptr<Transfer>& transfer, const QUrl& address) {
  QNetworkRequest request(address);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  // The bytes as the server has them: a .gz file must not arrive already inflated.
  request.setRawHeader("Accept-Encoding", "identity");
  // Redirects are followed here, one request per hop, so that every hop counts.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::ManualRedirectPolicy);
  QNetworkReply* reply = manager().get(request);
  transfer->reply = reply;
  running_.insert(reply);

  auto* body = new BoundedReplyBody(*reply, maxBodyBytes_);
  connect(body, &BoundedReplyBody::exceeded, this, [reply, transfer, limit = maxBodyBytes_] {
    if (transfer->refusal.empty()) {
      transfer->refusal = "the body is larger than " + std::to_string(limit) + " bytes";
    }
    reply->abort();
  });
  connect(reply, &QNetworkReply::finished, this, [this, reply, body, transfer] {
    running_.erase(reply);
    reply->deleteLater();
    transfer->reply = nullptr;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QUrl location = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (transfer->refusal.empty() && reply->error() == QNetworkReply::NoError && status >= 300 &&
        status < 400 && location.isValid()) {
      const QUrl target = reply->url().resolved(location);
      if (!isWebAddress(target)) {
        transfer->refusal =
            "redirect to a non-web address refused: " + target.toString().toStdString();
      } else if (++transfer->redirects > kMaxRedirects) {
        transfer->refusal =
            transfer->url + " redirected more than " + std::to_string(kMaxRedirects) + " times";
      } else {
        send(transfer, target);
        return;
      }
    }
    transfer->deadline->stop();
    transfer->deadline->deleteLater();
    transfer->deadline = nullptr;
    HttpResponse response = responseOf(
        *reply, transfer->refusal.empty() ? body->takeString() : std::string(), transfer->refusal);
    if (!response.ok()) response.body.clear();
    // The callback may start the next request at once; this one is over before it runs.
    const auto done = std::move(transfer->done);
    done(std::move(response));
  });
}

}  // namespace halvorn
