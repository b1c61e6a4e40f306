/*
 * Numbers each download and lets an answer through only if its number is still the newest; the
 * callback holds the shared state weakly, so it does not keep it alive after the owner.
 */
#include "browser/LatestDownload.h"

namespace halvorn {

LatestDownload::LatestDownload() : state_(std::make_shared<State>()) {}

LatestDownload::~LatestDownload() = default;

void LatestDownload::start(HttpClient& http, const QUrl& url, std::chrono::milliseconds timeout,
                           std::function<void(const HttpResponse&)> done) {
  const unsigned long serial = ++state_->serial;
  state_->running = true;
  std::weak_ptr<State> watched = state_;
  http.get(url.toString(QUrl::FullyEncoded).toStdString(), timeout,
           [watched, serial, done = std::move(done)](HttpResponse response) {
             const auto state = watched.lock();
             if (!state || state->serial != serial) return;
             // Cleared before done runs, so done may start the next download itself.
             state->running = false;
             done(response);
           });
}

void LatestDownload::drop() {
  ++state_->serial;
  state_->running = false;
}

bool LatestDownload::running() const { return state_->running; }

}  // namespace halvorn
