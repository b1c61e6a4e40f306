#pragma once

#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>

#include "catalogue/Environment.h"

namespace halvorn {

struct OutsideServices;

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
  // A file of the data server: the address is logged; when no server can be reached or the
  // address is none, `done` gets that failure on the next turn of the event loop, once the screen
  // that asked is up, as an answer from the network would come.
  void startDataFile(const OutsideServices& services, const QUrl& url,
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
