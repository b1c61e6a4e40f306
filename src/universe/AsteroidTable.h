#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace halvorn::universe {

// One asteroid of the bundle's name table.
struct Asteroid {
  std::string identifier;
  int number = 0;           // the record's index in the table, from 0
  float period = 0;         // days
  float semimajoraxis = 0;  // AU
};

// The bundle table "asteroids.names": 24-byte little-endian records without a header, each a
// semi-major axis (float, AU), a period (float, days) and a 16-byte NUL-terminated name whose
// 16th byte always ends it. A trailing part shorter than a record is ignored.
inline constexpr std::size_t kAsteroidRecordBytes = 24;
inline constexpr std::size_t kAsteroidNameBytes = 16;
std::vector<Asteroid> readAsteroidTable(std::string_view bytes);

}  // namespace halvorn::universe
