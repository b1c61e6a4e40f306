#include <cstddef>
#include <cstdint>
#include <string_view>

#include "catalogue/PlanetManagerUpdateFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const halvorn::PlanetManagerUpdateFile index(
      std::string_view(reinterpret_cast<const char*>(data), size));
  std::size_t fields = 0;
  for (const auto& record : index.databases()) fields += record.size();
  // A well-formed index of n bytes cannot hold more fields than it has bytes.
  if (index.isValid() && fields > size) __builtin_trap();
  return 0;
}
