#include <cstddef>
#include <cstdint>
#include <string_view>

#include "catalogue/SystemMetaData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view xml(reinterpret_cast<const char*>(data), size);
  const halvorn::SystemMetaData meta = halvorn::parseSystemMetaData(xml);
  // Every listed element is a contributor or a link, and none can come from nothing.
  for (const auto& c : meta.contributors) {
    if (c.tag != "contributor") __builtin_trap();
  }
  for (const auto& l : meta.links) {
    if (l.tag != "link") __builtin_trap();
  }
  if (size == 0 && !meta.empty()) __builtin_trap();
  // Both read the text with the same parser: they agree on whether it is well formed.
  if (halvorn::xmlWellFormednessError(xml).empty() != meta.parseError.empty()) __builtin_trap();

  // Tag ranges lie inside the text, in order, each from a '<' to a '>'.
  std::u16string text(xml.begin(), xml.end());
  std::size_t end = 0;
  for (const auto& [from, to] : halvorn::xmlTagRanges(text)) {
    if (from < end || to > text.size() || to < from + 3) __builtin_trap();
    if (text[from] != u'<' || text[to - 1] != u'>') __builtin_trap();
    end = to;
  }
  return 0;
}
