#include "catalogue/LoggableText.h"

#include <cstdint>
#include <cstdio>

namespace halvorn {
namespace {

bool isEscaped(char32_t c) {
  const bool control = c < 0x20 || (c >= 0x7f && c < 0xa0);
  const bool separator = c == 0x2028 || c == 0x2029;
  // The Arabic letter mark, the left-to-right and right-to-left marks, the embeddings, overrides
  // and isolates with their ends.
  const bool direction = c == 0x061c || c == 0x200e || c == 0x200f ||
                         (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
  return control || separator || direction;
}

void appendEscape(std::string& out, char32_t value) {
  char text[16];
  const int length =
      value < 0x100 ? std::snprintf(text, sizeof text, "\\x%02X", static_cast<unsigned>(value))
                    : std::snprintf(text, sizeof text, "\\u%04X", static_cast<unsigned>(value));
  out.append(text, static_cast<std::size_t>(length));
}

// The code point at `at` and its length in bytes; length 0 when the bytes there are no UTF-8
// (a stray or missing continuation, an overlong form, a surrogate or beyond U+10FFFF).
std::pair<char32_t, std::size_t> decode(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(at);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t value = 0;
  char32_t least = 0;
  if ((lead & 0xe0) == 0xc0) {
    length = 2, value = lead & 0x1f, least = 0x80;
  } else if ((lead & 0xf0) == 0xe0) {
    length = 3, value = lead & 0x0f, least = 0x800;
  } else if ((lead & 0xf8) == 0xf0) {
    length = 4, value = lead & 0x07, least = 0x10000;
  } else {
    return {0, 0};
  }
  if (at + length > text.size()) return {0, 0};
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xc0) != 0x80) return {0, 0};
    value = (value << 6) | (byte(at + i) & 0x3f);
  }
  if (value < least || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff)) return {0, 0};
  return {value, length};
}

}  // namespace

std::string loggableText(std::string_view utf8, Backslashes backslashes) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const auto [value, length] = decode(utf8, at);
    if (length == 0) {
      appendEscape(out, static_cast<std::uint8_t>(utf8[at]));
      ++at;
      continue;
    }
    if (value == '\\' && backslashes == Backslashes::escaped) {
      out += "\\\\";
    } else if (isEscaped(value)) {
      appendEscape(out, value);
    } else {
      out.append(utf8.substr(at, length));
    }
    at += length;
  }
  return out;
}

}  // namespace halvorn
