/*
 * Gives each request a serial number kept in a shared state, and passes an answer on only while
 * its serial is still the newest. The callbacks hold that state weakly, so an answer arriving
 * after this object is gone finds nothing to lock and is discarded. A new start or a drop does not
 * cancel the transfer here; it only makes the answer stale.
 */
#include "browser/pictures/LatestDownload.h"

#include <QTimer>

#include "browser/OutsideServices.h"

namespace halvorn {

LatestDownload::LatestDownload() : state_(std::make_shared<State>()) {}

LatestDownload::~LatestDownload() = default;

void LatestDownload::start(HttpClient& http, const QUrl& url, std::chrono::milliseconds timeout,
                           std::function<void(const HttpResponse&)> done) {
  // Two starts in a row take serials 1 and 2; the first answer then compares 1 with 2 and is
  // ignored.
  const unsigned long serial = ++state_->serial;
  state_->running = true;
  std::weak_ptr<State> watched = state_;
  http.get(url.toString(QUrl::FullyEncoded).toStdString(), timeout,
           [watched, serial, done = std::move(done)](HttpResponse response) {
             const auto state = watched.lock();
             if (!state || state->serial != serial) return;
             // Cleared before the callback, so that a download started from inside it stays marked
             // as running.
             state->running = false;
             done(response);
           });
}

void LatestDownload::startDataFile(const OutsideServices& services, const QUrl& url,
                                   std::function<void(const HttpResponse&)> done) {
  services.log(QStringLiteral("opening %1").arg(url.toString()));
  if (services.reachable() && url.isValid()) {
    start(*services.http, url, services.dataFileTimeout, std::move(done));
    return;
  }
  const unsigned long serial = ++state_->serial;
  state_->running = false;
  std::weak_ptr<State> watched = state_;
  QTimer::singleShot(0, [watched, serial, done = std::move(done)] {
    const auto state = watched.lock();
    if (!state || state->serial != serial) return;
    HttpResponse unreachable;
    unreachable.error = "no data server can be reached";
    done(unreachable);
  });
}

void LatestDownload::drop() {
  ++state_->serial;
  state_->running = false;
}

bool LatestDownload::running() const { return state_->running; }

}  // namespace halvorn
