#include "shell/HalvornUrl.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include "catalogue/LoggableText.h"

namespace halvorn {
namespace {
// Answers -1 for anything but an ASCII hexadecimal digit, which percentDecode takes as a broken
// escape.
int hexValue(QChar c) {
  if (c >= '0' && c <= '9') return c.unicode() - '0';
  if (c >= 'a' && c <= 'f') return c.unicode() - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c.unicode() - 'A' + 10;
  return -1;
}

std::optional<QString> percentDecode(const QString& text) {
  QByteArray bytes;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      // The whole run up to the next escape at once: one character at a time would split the
      // surrogate pairs of characters beyond the first plane.
      const qsizetype next = text.indexOf('%', i);
      const qsizetype end = next < 0 ? text.size() : next;
      bytes.append(QStringView(text).mid(i, end - i).toUtf8());
      // One short of the next escape, since the loop's own step adds one.
      i = end - 1;
      continue;
    }
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = hexValue(text[i + 1]);
    const int low = hexValue(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes.append(static_cast<char>(high * 16 + low));
    i += 2;
  }
  // Decoding waits until the bytes are gathered, because one character may span several escapes:
  // "%C3%A9" is two bytes and one letter. Stateless makes a sequence cut off at the end count as
  // an error. The conversion runs on assignment to the QString, so hasError() has to be asked
  // after it.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString decoded = utf8.decode(bytes);
  if (utf8.hasError()) return std::nullopt;
  return decoded;
}
}  // namespace

ParsedUrl parseHalvornUrl(const QString& text) {
  static const QString scheme = QStringLiteral("halvorn:");
  if (!text.startsWith(scheme, Qt::CaseInsensitive)) return {std::nullopt, UrlProblem::OtherScheme};
  if (!text.mid(scheme.size()).startsWith("//")) return {std::nullopt, UrlProblem::EmptyHost};
  const QString rest = text.mid(scheme.size() + 2);
  // The query and fragment carry nothing for us.
  const qsizetype end = rest.indexOf(QRegularExpression("[?#]"));
  const QString target = end < 0 ? rest : rest.left(end);
  const qsizetype slash = target.indexOf('/');
  const QString host = slash < 0 ? target : target.left(slash);
  const QString path = slash < 0 ? QString() : target.mid(slash);
  const std::optional<QString> searchText = percentDecode(host);
  if (!searchText) return {std::nullopt, UrlProblem::BrokenEscape};
  if (searchText->isEmpty()) return {std::nullopt, UrlProblem::EmptyHost};
  return {HalvornUrl{*searchText, path}, UrlProblem::OtherScheme};
}

bool isAddressTooLong(const QString& address) {
  // Each UTF-16 unit takes at most three bytes: most addresses need no conversion to tell.
  if (address.size() <= kMaxAddressBytes / 3) return false;
  return address.toUtf8().size() > kMaxAddressBytes;
}

std::string addressTooLongMessage() {
  return "An address longer than " + std::to_string(kMaxAddressBytes) +
         " bytes was refused; nothing was opened.";
}

std::string loggable(const QString& text) { return loggableText(text.toUtf8().toStdString()); }

QString shownName(const QString& text) {
  constexpr char16_t kFirstStrongIsolate = 0x2068;
  constexpr char16_t kPopDirectionalIsolate = 0x2069;
  // A backslash the name holds is shown as it is: the escapes are there to be read, not undone.
  return QChar(kFirstStrongIsolate) +
         QString::fromStdString(loggableText(text.toUtf8().toStdString(), Backslashes::kept)) +
         QChar(kPopDirectionalIsolate);
}

}  // namespace halvorn
