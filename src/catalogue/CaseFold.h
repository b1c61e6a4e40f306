#pragma once

#include <string>
#include <string_view>

namespace halvorn {

// Separates the texts of a search key, so that a search part never matches across two texts.
inline constexpr char kSearchSeparator = '\x1F';

// Full Unicode case folding of UTF-8 text, for comparisons that ignore case ("Straße" and
// "STRASSE" fold alike). Invalid UTF-8 is folded byte for byte as far as ICU allows.
std::string foldCase(std::string_view utf8);

// Appends the folded text and a separator to a search key; empty texts add nothing.
void appendSearchText(std::string& key, std::string_view utf8);

}  // namespace halvorn
