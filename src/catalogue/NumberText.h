#pragma once

#include <string_view>

// Numbers in catalogue text, read the same way whatever the process locale: leading white space is
// skipped, the number ends at the first character that cannot continue it, and text that does not
// begin with a number reads as 0.

namespace halvorn {

bool isBlank(std::string_view text);
std::string_view trimmed(std::string_view text);

double readNumber(std::string_view text);
// Whole numbers: a fraction is dropped ("56.7" gives 56); out of range clamps to the int range.
int readInteger(std::string_view text);

}  // namespace halvorn
