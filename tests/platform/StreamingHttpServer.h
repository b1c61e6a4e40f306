#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

namespace halvorn::test {

// A server on 127.0.0.1 that answers one request with a long 200 body of its own making, as fast
// as the client takes it: chunked, or with its length announced. It stops when the body is sent,
// the client goes away or no client came within a while, so it never runs on by itself.
class StreamingHttpServer {
 public:
  enum class Framing { chunked, announcedLength };

  StreamingHttpServer(std::int64_t bodyBytes, Framing framing);
  ~StreamingHttpServer();
  StreamingHttpServer(const StreamingHttpServer&) = delete;
  StreamingHttpServer& operator=(const StreamingHttpServer&) = delete;

  std::string address(const std::string& path) const;
  // What went out of the body before the client stopped taking it.
  std::int64_t bytesSent() const { return sent_.load(); }

 private:
  void serve();

  std::int64_t bodyBytes_;
  Framing framing_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<std::int64_t> sent_{0};
  std::thread thread_;
};

// The process's resident memory in bytes, now and at its peak since the last reset.
std::int64_t residentBytes();
std::int64_t peakResidentBytes();
// Makes the peak start again from the resident size now; false where the kernel does not allow it.
bool resetPeakResident();

}  // namespace halvorn::test
