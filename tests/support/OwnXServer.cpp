/*
 * Starts an Xvfb child when the tests run on the xcb platform, points DISPLAY at it and stops it
 * on destruction. The child reports its display number through a pipe, so the constructor returns
 * only once the server is ready or has failed. It must run before the application object connects
 * to a display.
 */
#include "support/OwnXServer.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace halvorn::test {
namespace {

constexpr int kStartTimeoutMs = 20000;

// The display number the server writes once it accepts connections, or empty.
std::string readDisplayNumber(int fd) {
  std::string number;
  for (;;) {
    pollfd ready{fd, POLLIN, 0};
    // The time limit applies to each byte, not to the whole number.
    if (poll(&ready, 1, kStartTimeoutMs) <= 0) return {};
    char c = 0;
    if (read(fd, &c, 1) != 1) return {};
    if (c == '\n') return number;
    number += c;
  }
}

}  // namespace

OwnXServer::OwnXServer() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform == nullptr || std::strcmp(platform, "xcb") != 0) return;
  if (std::getenv("HALVORN_TEST_SHARED_DISPLAY") != nullptr) return;
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return;
  server_ = fork();
  if (server_ == 0) {
    close(pipeFds[0]);
    const std::string fd = std::to_string(pipeFds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
           "tcp", "-noreset", static_cast<char*>(nullptr));
    // _exit skips the exit handlers and stream buffers copied from the parent.
    _exit(127);
  }
  // With the parent's write end closed, a child that dies gives end of file at once instead of a
  // full timeout.
  close(pipeFds[1]);
  const std::string number = server_ > 0 ? readDisplayNumber(pipeFds[0]) : std::string();
  close(pipeFds[0]);
  if (number.empty()) {
    std::fprintf(stderr, "No X server of the test's own; the given display is used.\n");
    if (server_ > 0) {
      kill(server_, SIGTERM);
      waitpid(server_, nullptr, 0);
    }
    server_ = -1;
    return;
  }
  setenv("DISPLAY", (":" + number).c_str(), 1);
}

OwnXServer::~OwnXServer() {
  // Passing -1 to kill would signal every process this one may reach.
  if (server_ <= 0) return;
  kill(server_, SIGTERM);
  waitpid(server_, nullptr, 0);
}

}  // namespace halvorn::test
