#pragma once

#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>

#include "catalogue/Environment.h"

namespace halvorn {

// One download at a time for its owner (a member of it): starting a new one, dropping, or the
// owner going away makes the answer of the earlier one be ignored, so late data never mixes into
// what the owner shows now.
class LatestDownload {
 public:
  LatestDownload();
  ~LatestDownload();
  LatestDownload(const LatestDownload&) = delete;
  LatestDownload& operator=(const LatestDownload&) = delete;

  void start(HttpClient& http, const QUrl& url, std::chrono::milliseconds timeout,
             std::function<void(const HttpResponse&)> done);
  void drop();
  bool running() const;

 private:
  struct State {
    unsigned long serial = 0;
    bool running = false;
  };
  std::shared_ptr<State> state_;
};

}  // namespace halvorn
