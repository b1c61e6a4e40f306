#include "toolkit/ShareControllerActivityProvider.h"

#include <QCoreApplication>
#include <QTextBoundaryFinder>

namespace halvorn {
namespace {
// At most `units` UTF-16 units of the text, ending where a character ends: a surrogate pair or a
// letter with its accents is kept whole or left out whole.
QString cutAtCharacter(const QString& text, int units) {
  if (units <= 0) return {};
  QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, text);
  boundaries.setPosition(units);
  if (!boundaries.isAtBoundary()) boundaries.toPreviousBoundary();
  return text.left(std::max<qsizetype>(0, boundaries.position()));
}
}  // namespace

QString ShareControllerActivityProvider::itemForService(ShareService service) const {
  switch (service) {
    case ShareService::ShortMessage: {
      const int length = static_cast<int>(text_.length());
      const int limit = maxTextLengthTwitter_;
      const QString body = length <= limit ? text_ : cutAtCharacter(text_, limit - 3) + "...";
      const QString suffix = QStringLiteral(" (via ") + product_.shortMessageHandle + ')';
      // The suffix only joins a text that fits whole together with it.
      return length + suffix.length() <= limit ? body + suffix : body;
    }
    case ShareService::SocialNetwork:
      return text_ + QStringLiteral(" (via ") + product_.socialNetworkPage + ')';
    case ShareService::Mail:
      return text_ + QCoreApplication::translate("Localizable", " (via Halvorn App for Linux: ") +
             product_.webSite + ')';
    case ShareService::CopyText:
    case ShareService::Other:
      return text_;
  }
  return text_;
}

}  // namespace halvorn
