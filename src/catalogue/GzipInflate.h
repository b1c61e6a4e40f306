#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/CatalogueLimits.h"

namespace halvorn {

// Inflates gzip- or zlib-wrapped deflate data (the header is detected). Gives nothing for empty
// input, for corrupt or truncated data and for output beyond `maxOutput` bytes.
// The size the data inflates to, found by inflating it without keeping the output; nothing when
// gzipInflate would give nothing.
std::optional<std::size_t> inflatedSize(std::string_view compressed,
                                        std::size_t maxOutput = kMaxInflatedCatalogueBytes);

std::optional<std::string> gzipInflate(std::string_view compressed,
                                       std::size_t maxOutput = kMaxInflatedCatalogueBytes);

}  // namespace halvorn
