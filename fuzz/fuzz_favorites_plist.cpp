// The favourites file is outside input: any bytes must parse without a fault, and whatever the
// parser accepts must read back unchanged once written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "catalogue/FavoritesFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace halvorn;
  const auto identifiers =
      parseFavoritesPlist(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!identifiers) return 0;
  const auto again = parseFavoritesPlist(formatFavoritesPlist(*identifiers));
  if (!again || *again != *identifiers) std::abort();
  return 0;
}
