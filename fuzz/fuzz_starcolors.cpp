// The star colour table of the bundle: any bytes load, and every lookup answers a record.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "catalogue/NumberFormatStarColors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const halvorn::StarColorTable table = halvorn::StarColorTable::fromBytes(
      std::string_view(reinterpret_cast<const char*>(data), size));
  if (table.records().size() != size / halvorn::StarColorTable::kRecordSize) __builtin_trap();
  float probe = 5000.f;
  if (size >= 4) std::memcpy(&probe, data, 4);
  for (float kelvin : {probe, 0.f, NAN, INFINITY, -INFINITY, 1e30f}) {
    (void)table.colorForTemperature(kelvin);
  }
  return 0;
}
