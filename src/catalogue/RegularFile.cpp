#include "catalogue/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace halvorn {
namespace {

struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

RegularFileRead readRegularFile(const std::string& path, std::size_t maxBytes) {
  RegularFileRead read;
  // Without O_NONBLOCK, opening a pipe waits for a writer that never comes.
  const Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
  if (file.fd < 0) {
    if (errno != ENOENT) read.error = std::strerror(errno);
    return read;
  }
  struct stat status {};
  if (::fstat(file.fd, &status) != 0) {
    read.error = std::strerror(errno);
    return read;
  }
  if (!S_ISREG(status.st_mode)) {
    read.error = "not a regular file";
    return read;
  }
  if (status.st_size < 0 || static_cast<std::size_t>(status.st_size) > maxBytes) {
    read.error = "larger than " + std::to_string(maxBytes) + " bytes";
    return read;
  }
  std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
  std::size_t have = 0;
  // A file that grows while it is read is cut at the size it had, and one that shrinks ends early.
  while (have < bytes.size()) {
    const ssize_t n = ::read(file.fd, bytes.data() + have, bytes.size() - have);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      read.error = std::strerror(errno);
      return read;
    }
    if (n == 0) break;
    have += static_cast<std::size_t>(n);
  }
  bytes.resize(have);
  read.bytes = std::move(bytes);
  return read;
}

}  // namespace halvorn
