/*
 * Streams a body of filler bytes to a single client from a background thread, and reads the
 * process's own memory figures from Linux's /proc. The constructor binds and listens before it
 * starts the thread, so a client can connect as soon as the object exists. serve() then takes one
 * connection through the request head, the response head and the body pieces. The sent count is
 * atomic because the thread writes it while the owner may read it.
 */
#include "StreamingHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

namespace halvorn::test {
namespace {

constexpr int kWaitForClientMs = 30000;
constexpr std::size_t kPieceBytes = 64 * 1024;

// send() may take just part of the buffer, so the loop goes on from where it stopped. MSG_NOSIGNAL
// turns a departed client into an error return; without it SIGPIPE would end the process.
bool sendAll(int socket, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::send(socket, data, size, MSG_NOSIGNAL);
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// The figure in /proc is in kB, so "VmRSS: 2048 kB" gives 2097152. If no line has the name, the
// result is -1.
std::int64_t statusField(const char* name) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string prefix = std::string(name) + ":";
  while (std::getline(status, line)) {
    if (line.rfind(prefix, 0) == 0) {
      std::istringstream fields(line.substr(prefix.size()));
      std::int64_t kibibytes = 0;
      fields >> kibibytes;
      return kibibytes * 1024;
    }
  }
  return -1;
}

}  // namespace

StreamingHttpServer::StreamingHttpServer(std::int64_t bodyBytes, Framing framing)
    : bodyBytes_(bodyBytes), framing_(framing) {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // The zeroed port lets the kernel pick a free one, which getsockname() reads back. If a step
  // fails, the port stays 0 and no thread starts.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (listener_ >= 0 &&
      ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::listen(listener_, 1) == 0 &&
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
}

StreamingHttpServer::~StreamingHttpServer() {
  // On Linux this wakes a thread that still polls for a client. The descriptor is closed after the
  // join, so its number cannot be reused while serve() holds it.
  if (listener_ >= 0) ::shutdown(listener_, SHUT_RDWR);
  if (thread_.joinable()) thread_.join();
  if (listener_ >= 0) ::close(listener_);
}

std::string StreamingHttpServer::address(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void StreamingHttpServer::serve() {
  pollfd waiting{listener_, POLLIN, 0};
  if (::poll(&waiting, 1, kWaitForClientMs) != 1 || (waiting.revents & POLLIN) == 0) return;
  const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
  if (client < 0) return;
  // The request's head, up to its blank line.
  std::string request;
  char buffer[4096];
  // The blank line may be split between two reads, so the whole text so far is searched.
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
    pollfd readable{client, POLLIN, 0};
    if (::poll(&readable, 1, kWaitForClientMs) != 1) break;
    const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    request.append(buffer, static_cast<std::size_t>(n));
  }
  std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n";
  head += framing_ == Framing::chunked ? std::string("Transfer-Encoding: chunked\r\n")
                                       : "Content-Length: " + std::to_string(bodyBytes_) + "\r\n";
  head += "Connection: close\r\n\r\n";
  const std::vector<char> piece(kPieceBytes, 'x');
  bool open = sendAll(client, head.data(), head.size());
  while (open && sent_.load() < bodyBytes_) {
    // The last piece is shorter: a body of 100000 bytes goes out as 65536 and 34464.
    const auto size =
        static_cast<std::size_t>(std::min<std::int64_t>(kPieceBytes, bodyBytes_ - sent_.load()));
    if (framing_ == Framing::chunked) {
      char chunkHead[32];
      // Chunk sizes are hexadecimal, so a full piece is announced as "10000".
      const int length = std::snprintf(chunkHead, sizeof chunkHead, "%zx\r\n", size);
      open = sendAll(client, chunkHead, static_cast<std::size_t>(length));
    }
    open = open && sendAll(client, piece.data(), size);
    if (framing_ == Framing::chunked) open = open && sendAll(client, "\r\n", 2);
    // A piece cut off midway is not counted.
    if (open) sent_ += static_cast<std::int64_t>(size);
  }
  if (open && framing_ == Framing::chunked) sendAll(client, "0\r\n\r\n", 5);
  ::close(client);
}

std::int64_t residentBytes() { return statusField("VmRSS"); }

std::int64_t peakResidentBytes() { return statusField("VmHWM"); }

bool resetPeakResident() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  // Flushing here makes a refused write show in the stream's state before it is returned.
  clear.flush();
  return static_cast<bool>(clear);
}

}  // namespace halvorn::test
