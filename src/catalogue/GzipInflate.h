#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace halvorn {

// The most a downloaded catalogue may inflate to. The real catalogue inflates to about 8 MB; the
// cap keeps a small hostile download from filling memory.
inline constexpr std::size_t kMaxInflatedCatalogueBytes = std::size_t{256} * 1024 * 1024;

// Inflates gzip- or zlib-wrapped deflate data (the header is detected). Gives nothing for empty
// input, for corrupt or truncated data and for output beyond `maxOutput` bytes.
std::optional<std::string> gzipInflate(std::string_view compressed,
                                       std::size_t maxOutput = kMaxInflatedCatalogueBytes);

}  // namespace halvorn
