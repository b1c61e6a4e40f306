/*
 * Decodes the packed asteroid table into a vector, one entry for each whole record and in table
 * order. Numbers are put together byte by byte, so neither the host's byte order nor the alignment
 * of the input matters.
 */
#include "universe/AsteroidTable.h"

#include <cstdint>
#include <cstring>

namespace halvorn::universe {
namespace {

float littleEndianFloat(const char* at) {
  std::uint32_t bits = 0;
  // Goes from the last byte down: 00 00 80 3F gives 0x3F800000, which is 1.0. The unsigned cast
  // stops bytes from 0x80 up from sign-extending over the others.
  for (int i = 3; i >= 0; --i) bits = (bits << 8) | static_cast<unsigned char>(at[i]);
  float value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace

std::vector<Asteroid> readAsteroidTable(std::string_view bytes) {
  const std::size_t count = bytes.size() / kAsteroidRecordBytes;
  std::vector<Asteroid> asteroids;
  asteroids.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const char* record = bytes.data() + i * kAsteroidRecordBytes;
    const char* name = record + 8;
    // Stops at 15 characters even if no NUL was found, so a name cannot run on into the next
    // record.
    std::size_t length = 0;
    while (length < kAsteroidNameBytes - 1 && name[length] != '\0') ++length;
    Asteroid asteroid;
    asteroid.identifier.assign(name, length);
    asteroid.number = static_cast<int>(i);
    asteroid.semimajoraxis = littleEndianFloat(record);
    asteroid.period = littleEndianFloat(record + 4);
    asteroids.push_back(std::move(asteroid));
  }
  return asteroids;
}

}  // namespace halvorn::universe
