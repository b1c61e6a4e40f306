// The asteroid name table of the bundle: any bytes load, one asteroid per whole record, each name
// at most fifteen bytes and free of NULs.
#include <cstdint>
#include <string_view>

#include "universe/AsteroidTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace halvorn::universe;
  const auto asteroids =
      readAsteroidTable(std::string_view(reinterpret_cast<const char*>(data), size));
  if (asteroids.size() != size / kAsteroidRecordBytes) __builtin_trap();
  for (std::size_t i = 0; i < asteroids.size(); ++i) {
    const Asteroid& a = asteroids[i];
    if (a.identifier.size() >= kAsteroidNameBytes) __builtin_trap();
    if (a.identifier.find('\0') != std::string::npos) __builtin_trap();
    if (a.number != static_cast<int>(i)) __builtin_trap();
  }
  return 0;
}
