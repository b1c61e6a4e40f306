#pragma once

#include <string_view>
#include <vector>

namespace halvorn {

// The colour of a star of the given temperature (kelvin), components 0 to 1.
struct StarColor {
  float temperature;
  float r;
  float g;
  float b;
  bool operator==(const StarColor&) const = default;
};

// The table of the bundle file starcolors.binary: 16-byte records of four little-endian 32-bit
// floats (temperature, red, green, blue), by rising temperature, no header.
class StarColorTable {
 public:
  static constexpr std::size_t kRecordSize = 16;
  // Colour of a missing temperature: the Sun's.
  static constexpr float kDefaultTemperature = 5778.f;
  // What an empty table answers: white.
  static constexpr StarColor kFallback{kDefaultTemperature, 1.f, 1.f, 1.f};

  StarColorTable() = default;
  explicit StarColorTable(std::vector<StarColor> records) : records_(std::move(records)) {}
  // The records of the file's bytes; a trailing partial record is ignored.
  static StarColorTable fromBytes(std::string_view bytes);

  // The first record at or above the temperature (NaN counts as 5778 K), else the last one.
  StarColor colorForTemperature(float kelvin) const;

  const std::vector<StarColor>& records() const { return records_; }
  bool empty() const { return records_.empty(); }

 private:
  std::vector<StarColor> records_;
};

}  // namespace halvorn
