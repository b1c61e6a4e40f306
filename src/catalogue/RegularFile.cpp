#include "catalogue/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace halvorn {

RegularFile RegularFile::open(const std::string& path) {
  RegularFile file;
  // Without O_NONBLOCK, opening a pipe waits for a writer that never comes.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (descriptor < 0) {
    if (errno != ENOENT) file.error_ = std::strerror(errno);
    return file;
  }
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) {
    file.error_ = std::strerror(errno);
  } else if (!S_ISREG(status.st_mode) || status.st_size < 0) {
    file.error_ = "not a regular file";
  } else {
    file.descriptor_ = descriptor;
    file.size_ = static_cast<std::size_t>(status.st_size);
    return file;
  }
  ::close(descriptor);
  return file;
}

RegularFile::RegularFile(RegularFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)),
      size_(other.size_),
      error_(std::move(other.error_)) {}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
  if (this != &other) {
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = std::exchange(other.descriptor_, -1);
    size_ = other.size_;
    error_ = std::move(other.error_);
  }
  return *this;
}

RegularFile::~RegularFile() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

int RegularFile::release() { return std::exchange(descriptor_, -1); }

RegularFileRead readRegularFile(const std::string& path, std::size_t maxBytes) {
  RegularFileRead read;
  const RegularFile file = RegularFile::open(path);
  if (!file.isOpen()) {
    read.error = file.error();
    return read;
  }
  if (file.size() > maxBytes) {
    read.error = "larger than " + std::to_string(maxBytes) + " bytes";
    return read;
  }
  std::string bytes(file.size(), '\0');
  std::size_t have = 0;
  // A file that grows while it is read is cut at the size it had, and one that shrinks ends early.
  while (have < bytes.size()) {
    const ssize_t n = ::read(file.descriptor(), bytes.data() + have, bytes.size() - have);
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
