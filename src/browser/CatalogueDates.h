#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "catalogue/NumberFormatLocale.h"

namespace halvorn {

// A catalogue date ("yy/MM/dd", two-digit years taken as 1950 to 2049) as noon UTC of that day;
// none when the text is no such date.
std::optional<std::chrono::system_clock::time_point> parseCatalogueDate(const std::string& text);

// The date in the given style of the locale; the empty text when it cannot be read.
std::string catalogueDateText(const NumberFormatLocale& locale, const std::string& text,
                              DateStyle style);

}  // namespace halvorn
