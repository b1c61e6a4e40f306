#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "catalogue/GzipInflate.h"

namespace halvorn {

// Checks an inflated catalogue before it may replace the stored one: empty text accepts it,
// anything else is the reason it was refused.
using CatalogueValidator = std::function<std::string(std::string_view xml)>;

struct FileWriteResult {
  // Empty on success.
  std::string error;
  bool ok() const { return error.empty(); }
};

// Inflates a downloaded catalogue, has it checked, and stores it at `path` in one step. Nothing is
// written unless every stage succeeds, and then in one step (see AtomicFile.h).
FileWriteResult decompressAndWriteToFile(std::string_view compressed,
                                         const std::filesystem::path& path,
                                         const CatalogueValidator& validate,
                                         std::size_t maxInflated = kMaxInflatedCatalogueBytes);

}  // namespace halvorn
