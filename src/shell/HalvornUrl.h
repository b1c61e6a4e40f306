#pragma once

#include <QString>
#include <optional>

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

}  // namespace halvorn
