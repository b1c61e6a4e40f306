#pragma once

#include <QObject>
#include <QPointer>
#include <chrono>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "catalogue/Environment.h"

class QNetworkAccessManager;
class QNetworkReply;
class QUrl;

namespace halvorn {

// The core's HTTP client on QNetworkAccessManager: plain GETs that never use or fill a cache,
// follow at most kMaxRedirects redirects and only to http and https addresses, end when `timeout`
// has passed since the request started (a deadline for the whole request, however the server
// drips its bytes), and refuse bodies beyond a size limit. Only a 2xx answer with its whole body
// counts as success. Lives on the main thread, where the callbacks run; it may be made before the
// application object, which its network access, made on the first request, needs.
class QtHttpClient : public QObject, public HttpClient {
  Q_OBJECT

 public:
  // The largest body accepted; downloads of the catalogue are about 1 MB.
  static constexpr std::int64_t kDefaultMaxBodyBytes = std::int64_t{64} * 1024 * 1024;
  static constexpr int kMaxRedirects = 5;

  explicit QtHttpClient(QObject* parent = nullptr,
                        std::int64_t maxBodyBytes = kDefaultMaxBodyBytes);
  ~QtHttpClient() override;

  void get(const std::string& url, std::chrono::milliseconds timeout,
           std::function<void(HttpResponse)> done) override;

 private:
  struct Transfer;
  void send(const std::shared_ptr<Transfer>& transfer, const QUrl& address);

  QNetworkAccessManager& manager();

  QNetworkAccessManager* manager_ = nullptr;
  std::int64_t maxBodyBytes_;
  std::set<QNetworkReply*> running_;
};

// "30 s" for whole seconds, "1500 ms" otherwise.
std::string durationText(std::chrono::milliseconds duration);

}  // namespace halvorn
