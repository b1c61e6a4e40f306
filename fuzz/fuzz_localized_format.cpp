// Formats from translations: whatever the format, filling it never reads past its arguments.
#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/NumberFormatLocale.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const halvorn::FixedNumberFormatLocale locale;
  const std::string_view format(reinterpret_cast<const char*>(data), size);
  (void)halvorn::formatLocalized(locale, format, {0.95, 1.67});
  (void)halvorn::formatLocalized(locale, format, {1e300, -1e300, 42L, std::string("text")});
  (void)halvorn::formatLocalized(locale, format, {});
  return 0;
}
