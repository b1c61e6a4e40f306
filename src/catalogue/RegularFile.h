#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace halvorn {

// A file of the program's folders opened for reading, if it is one: a device, a pipe or a folder
// in its place (or behind a link) would read for ever, hang or fail. What it is, is asked of the
// descriptor that is then read, so a file swapped for another between a look and the open cannot
// slip through.
class RegularFile {
 public:
  static RegularFile open(const std::string& path);

  RegularFile(RegularFile&& other) noexcept;
  RegularFile& operator=(RegularFile&& other) noexcept;
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;
  ~RegularFile();

  bool isOpen() const { return descriptor_ >= 0; }
  // Not there at all: no error, nothing open.
  bool isMissing() const { return !isOpen() && error_.empty(); }
  // Why it is not open; empty when the file is simply not there.
  const std::string& error() const { return error_; }
  // In bytes, when it was opened.
  std::size_t size() const { return size_; }
  int descriptor() const { return descriptor_; }
  // The descriptor, now the caller's to close; this file is then closed.
  int release();

 private:
  RegularFile() = default;
  int descriptor_ = -1;
  std::size_t size_ = 0;
  std::string error_;
};

// A regular file read whole, if it is no larger than `maxBytes`.
struct RegularFileRead {
  std::optional<std::string> bytes;
  // Why there are no bytes; empty when the file is simply not there.
  std::string error;
};
RegularFileRead readRegularFile(const std::string& path, std::size_t maxBytes);

}  // namespace halvorn
