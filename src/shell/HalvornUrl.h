#pragma once

#include <QString>
#include <optional>
#include <string>

namespace halvorn {

// A halvorn: address split into the object it names (the host, percent escapes decoded) and the
// action (the path).
struct HalvornUrl {
  QString searchText;
  QString path;
};

enum class UrlProblem { OtherScheme, EmptyHost, BrokenEscape };

struct ParsedUrl {
  std::optional<HalvornUrl> url;
  UrlProblem problem = UrlProblem::OtherScheme;
};

// The scheme is compared ignoring case. An escape must be "%" and two hexadecimal digits, and the
// decoded host must be UTF-8; anything else is a broken escape, never guessed at.
ParsedUrl parseHalvornUrl(const QString& text);

// The longest address opened, in UTF-8 bytes, whether it comes with the start, from a second start
// or from a link: no address of ours comes near it.
inline constexpr qsizetype kMaxAddressBytes = 64 * 1024;
bool isAddressTooLong(const QString& address);
// The log line for an address refused for its length, the same wherever it arrived.
std::string addressTooLongMessage();

// Text from outside made fit for one log line: control characters, the controls of direction (and
// the backslash that marks them) written as escapes, so that "%0A" in an address cannot forge a
// line, "%00" cut one nor "%E2%80%AE" turn it around.
std::string loggable(const QString& text);

// An address's name as a dialog shows it: the controls and the controls of direction written as
// escapes, as in the log ("\u202E"), so that the user sees what the address carries beside the
// name it looks like, and the whole set apart as an isolate, so that a name written right to left
// keeps its own order without turning the sentence around it.
QString shownName(const QString& text);

}  // namespace halvorn
