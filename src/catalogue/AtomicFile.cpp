/*
 * Replaces files through a temporary neighbour and a rename, and clears away temporaries that
 * earlier processes left. Both public writers share replaceWith and differ in the function that
 * fills the temporary file. The cleanup recognises leftovers by the name pattern replaceWith gives
 * them, so the two must change together.
 */
#include "catalogue/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace halvorn {
namespace {

// Taken when the program starts, before it can have written any file.
const std::filesystem::file_time_type kProcessStart = std::filesystem::file_time_type::clock::now();

// The six characters mkstemp puts in place of "XXXXXX".
bool isTemporarySuffix(std::string_view suffix) {
  if (suffix.size() != 6) return false;
  for (const char c : suffix) {
    const bool alphanumeric =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!alphanumeric) return false;
  }
  return true;
}

bool writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    // write may take fewer bytes than asked, so the loop goes on with the rest; an interrupted
    // call is repeated.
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
  // Beside the target, so that the rename stays within one file system, where it is atomic.
  std::string temporary = path + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return false;
  bool ok = produce(fd);
  // The call stands before "&& ok" so that it runs even after a failure; close below follows the
  // same pattern, or the descriptor would leak. The flush must come before the rename, or a crash
  // could leave the new name on incomplete content.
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

std::size_t removeStaleTemporaries(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  const std::string prefix = target.filename().string() + ".";
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  std::size_t removed = 0;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    // For "a.xml" the prefix is "a.xml." and a leftover's name has exactly 12 characters.
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
    if (!isTemporarySuffix(std::string_view(name).substr(prefix.size()))) continue;
    // Trouble with one entry, such as a file that vanishes meanwhile, skips that entry without
    // ending the scan.
    std::error_code ignored;
    if (!it->is_regular_file(ignored) || it->is_symlink(ignored)) continue;
    const auto changed = fs::last_write_time(it->path(), ignored);
    if (ignored || changed >= kProcessStart) continue;
    if (fs::remove(it->path(), ignored)) ++removed;
  }
  return removed;
}

}  // namespace halvorn
