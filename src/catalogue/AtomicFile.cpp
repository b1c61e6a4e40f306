#include "catalogue/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace halvorn {
namespace {

bool writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// Writes through `produce`, which is handed the descriptor of the temporary file.
template <typename Produce>
bool replaceWith(const std::string& path, Produce produce) {
  std::string temporary = path + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return false;
  bool ok = produce(fd);
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = std::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(temporary.c_str());
  return ok;
}

}  // namespace

bool writeFileAtomically(const std::string& path, std::string_view content) {
  return replaceWith(path, [&](int fd) { return writeAll(fd, content.data(), content.size()); });
}

bool copyFileAtomically(const std::string& from, const std::string& to) {
  const int source = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (source < 0) return false;
  const bool ok = replaceWith(to, [&](int fd) {
    std::vector<char> buffer(1 << 16);
    for (;;) {
      const ssize_t got = ::read(source, buffer.data(), buffer.size());
      if (got < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      if (got == 0) return true;
      if (!writeAll(fd, buffer.data(), static_cast<std::size_t>(got))) return false;
    }
  });
  ::close(source);
  return ok;
}

}  // namespace halvorn
