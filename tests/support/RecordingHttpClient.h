#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/Environment.h"

namespace halvorn::test {

// Keeps every request until the test answers it, and the address of every request ever made.
class RecordingHttpClient : public HttpClient {
 public:
  struct Request {
    std::string url;
    std::chrono::milliseconds timeout;
    std::function<void(HttpResponse)> done;
  };
  void get(const std::string& url, std::chrono::milliseconds timeout,
           std::function<void(HttpResponse)> done) override {
    asked.push_back(url);
    requests.push_back({url, timeout, std::move(done)});
  }
  bool hasRequest(const std::string& fileName) const {
    for (const auto& request : requests) {
      if (request.url.ends_with("/" + fileName)) return true;
    }
    return false;
  }
  // How many requests for `fileName` were made, answered or not.
  int timesAsked(const std::string& fileName) const {
    int times = 0;
    for (const std::string& url : asked) times += url.ends_with("/" + fileName) ? 1 : 0;
    return times;
  }
  // Answers the oldest open request for `fileName`.
  void answer(const std::string& fileName, HttpResponse response) {
    for (auto it = requests.begin(); it != requests.end(); ++it) {
      if (it->url.ends_with("/" + fileName)) {
        auto done = std::move(it->done);
        requests.erase(it);
        done(std::move(response));
        return;
      }
    }
    ADD_FAILURE() << "no open request for " << fileName;
  }
  void succeed(const std::string& fileName, std::string body) {
    answer(fileName, HttpResponse{200, std::move(body), {}});
  }

  std::vector<Request> requests;  // open, oldest first
  std::vector<std::string> asked;
};

// Sets HALVORN_DATA_SERVER for the lifetime of the object, as a user would before starting; a
// store made meanwhile asks that server for its updates.
class DataServerVariable {
 public:
  explicit DataServerVariable(const char* value) { setenv("HALVORN_DATA_SERVER", value, 1); }
  ~DataServerVariable() { setenv("HALVORN_DATA_SERVER", "", 1); }
  DataServerVariable(const DataServerVariable&) = delete;
  DataServerVariable& operator=(const DataServerVariable&) = delete;
};

}  // namespace halvorn::test
