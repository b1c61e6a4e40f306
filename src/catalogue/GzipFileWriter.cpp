#include "catalogue/GzipFileWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include "catalogue/AtomicFile.h"

namespace halvorn {
namespace {

// Makes the rename itself durable before the caller records the file's hash: otherwise a crash
// could leave the old file under the new hash, and the next check would offer nothing.
void syncDirectory(const std::filesystem::path& directory) {
  const int fd =
      ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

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
  if (!writeFileAtomically(path.string(), *inflated)) return {"cannot replace " + path.string()};
  syncDirectory(path.parent_path());
  return {};
}

}  // namespace halvorn
