#include "catalogue/GzipFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace halvorn {
namespace {

std::string systemError(const std::string& what, const std::filesystem::path& path) {
  return what + " " + path.string() + ": " + std::strerror(errno);
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Makes the rename itself durable; a failure here does not undo a rename that has happened.
void syncDirectory(const std::filesystem::path& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

FileWriteResult writeFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  const std::filesystem::path directory = path.has_parent_path() ? path.parent_path() : ".";
  std::string temporary = (directory / ("." + path.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return {systemError("cannot create a temporary file for", path)};

  FileWriteResult result;
  if (!writeAll(fd, bytes)) {
    result.error = systemError("cannot write", temporary);
  } else if (::fchmod(fd, 0644) != 0) {
    result.error = systemError("cannot set the mode of", temporary);
  } else if (::fsync(fd) != 0) {
    result.error = systemError("cannot flush", temporary);
  }
  if (::close(fd) != 0 && result.ok()) result.error = systemError("cannot close", temporary);
  if (result.ok() && std::rename(temporary.c_str(), path.c_str()) != 0) {
    result.error = systemError("cannot replace", path);
  }
  if (!result.ok()) {
    ::unlink(temporary.c_str());
    return result;
  }
  syncDirectory(directory);
  return result;
}

FileWriteResult decompressAndWriteToFile(std::string_view compressed,
                                         const std::filesystem::path& path,
                                         const CatalogueValidator& validate,
                                         std::size_t maxInflated) {
  const std::optional<std::string> inflated = gzipInflate(compressed, maxInflated);
  if (!inflated) {
    return {compressed.empty() ? "the download is empty"
                               : "the download is not complete gzip data or inflates beyond " +
                                     std::to_string(maxInflated) + " bytes"};
  }
  if (validate) {
    const std::string refusal = validate(*inflated);
    if (!refusal.empty()) return {"the inflated catalogue was refused: " + refusal};
  }
  return writeFileAtomically(path, *inflated);
}

}  // namespace halvorn
