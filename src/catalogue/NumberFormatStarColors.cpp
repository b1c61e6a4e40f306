/*
 * Decodes a star colour table from raw bytes and looks up colours by temperature; records keep
 * their byte order of arrival, which the lookup takes to be rising without checking.
 */
#include "catalogue/NumberFormatStarColors.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace halvorn {
namespace {
// Assembling by shifts makes the result independent of the host's byte order and of p's alignment.
float littleEndianFloat(const unsigned char* p) {
  const std::uint32_t bits =
      static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
      static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
  return std::bit_cast<float>(bits);
}
}  // namespace

StarColorTable StarColorTable::fromBytes(std::string_view bytes) {
  std::vector<StarColor> records;
  records.reserve(bytes.size() / kRecordSize);
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  for (std::size_t at = 0; at + kRecordSize <= bytes.size(); at += kRecordSize) {
    records.push_back({littleEndianFloat(data + at), littleEndianFloat(data + at + 4),
                       littleEndianFloat(data + at + 8), littleEndianFloat(data + at + 12)});
  }
  return StarColorTable(std::move(records));
}

StarColor StarColorTable::colorForTemperature(float kelvin) const {
  if (records_.empty()) return kFallback;
  // NaN fails every comparison, so unreplaced it would fall through to the last record.
  if (std::isnan(kelvin)) kelvin = kDefaultTemperature;
  // No interpolation: between records at 5000 and 6000, 5778 takes the one at 6000.
  for (const StarColor& record : records_) {
    if (record.temperature >= kelvin) return record;
  }
  return records_.back();
}

}  // namespace halvorn
