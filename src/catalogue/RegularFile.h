#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace halvorn {

// A file of the program's folders read whole, if it is one: a device, a pipe or a folder in its
// place (or behind a link) would read for ever, hang or fail, so only a regular file no larger
// than `maxBytes` is read.
struct RegularFileRead {
  std::optional<std::string> bytes;
  // Why there are no bytes; empty when the file is simply not there.
  std::string error;
};
RegularFileRead readRegularFile(const std::string& path, std::size_t maxBytes);

}  // namespace halvorn
