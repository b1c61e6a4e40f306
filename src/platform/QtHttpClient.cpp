#include "platform/QtHttpClient.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <memory>

namespace halvorn {
namespace {

bool isWebAddress(const QUrl& url) {
  return url.isValid() &&
         (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

// What the reply gives, checked: a status, the whole body, or the reason there is none.
HttpResponse responseOf(QNetworkReply& reply, const QByteArray& body, const std::string& refusal) {
  HttpResponse response;
  response.status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  response.body.assign(body.constData(), static_cast<std::size_t>(body.size()));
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
    if (known && announced != body.size()) {
      response.error = "the body ended after " + std::to_string(body.size()) + " of " +
                       std::to_string(announced) + " bytes";
    }
  }
  return response;
}

}  // namespace

QtHttpClient::QtHttpClient(QObject* parent, std::int64_t maxBodyBytes)
    : QObject(parent), manager_(new QNetworkAccessManager(this)), maxBodyBytes_(maxBodyBytes) {
  manager_->setRedirectPolicy(QNetworkRequest::UserVerifiedRedirectPolicy);
}

QtHttpClient::~QtHttpClient() {
  // Requests still running end without an answer: their owners are going away too.
  for (QNetworkReply* reply : running_) {
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
  }
}

void QtHttpClient::get(const std::string& url, std::chrono::milliseconds timeout,
                       std::function<void(HttpResponse)> done) {
  const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
  if (!isWebAddress(address)) {
    HttpResponse refused;
    refused.error = "not an http or https address: " + url;
    QTimer::singleShot(0, this, [done = std::move(done), refused] { done(refused); });
    return;
  }
  QNetworkRequest request(address);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  // The bytes as the server has them: a .gz file must not arrive already inflated.
  request.setRawHeader("Accept-Encoding", "identity");
  request.setMaximumRedirectsAllowed(kMaxRedirects);
  request.setTransferTimeout(static_cast<int>(timeout.count()));
  QNetworkReply* reply = manager_->get(request);
  running_.insert(reply);

  struct Transfer {
    QByteArray body;
    std::string refusal;
  };
  auto transfer = std::make_shared<Transfer>();
  connect(reply, &QNetworkReply::redirected, this, [reply, transfer](const QUrl& target) {
    if (isWebAddress(target)) {
      emit reply->redirectAllowed();
    } else {
      transfer->refusal =
          "redirect to a non-web address refused: " + target.toString().toStdString();
      reply->abort();
    }
  });
  connect(reply, &QNetworkReply::readyRead, this, [this, reply, transfer] {
    if (!transfer->refusal.empty()) return;
    transfer->body += reply->readAll();
    if (transfer->body.size() > maxBodyBytes_) {
      transfer->refusal = "the body is larger than " + std::to_string(maxBodyBytes_) + " bytes";
      transfer->body.clear();
      reply->abort();
    }
  });
  connect(reply, &QNetworkReply::finished, this, [this, reply, transfer, done = std::move(done)] {
    running_.erase(reply);
    reply->deleteLater();
    if (transfer->refusal.empty()) transfer->body += reply->readAll();
    if (transfer->refusal.empty() && transfer->body.size() > maxBodyBytes_) {
      transfer->refusal = "the body is larger than " + std::to_string(maxBodyBytes_) + " bytes";
    }
    HttpResponse response = responseOf(*reply, transfer->body, transfer->refusal);
    if (!response.ok()) response.body.clear();
    done(std::move(response));
  });
}

}  // namespace halvorn
