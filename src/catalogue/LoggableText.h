#pragma once

#include <string>
#include <string_view>

namespace halvorn {

// Whether a backslash in the text is doubled, so that the escapes below are told from text that
// looks like them, or kept, so that text escaped once passes a second time unchanged.
enum class Backslashes { escaped, kept };

// Text from outside (a server, a bridge, a file, an address) made fit for one log line: control
// characters, line and paragraph separators and the controls that turn the direction of a
// terminal's line written as escapes ("\x0A", "\u202E"), and every byte that is no UTF-8 as
// "\xNN", so that no text can forge a line, cut one or turn the rest of it around.
std::string loggableText(std::string_view utf8, Backslashes backslashes = Backslashes::escaped);

}  // namespace halvorn
