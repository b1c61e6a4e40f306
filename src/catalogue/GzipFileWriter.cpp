#include "catalogue/GzipFileWriter.h"

#include "catalogue/AtomicFile.h"

namespace halvorn {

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
  return {};
}

}  // namespace halvorn
