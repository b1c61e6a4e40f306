/*
 * Appends product attribution to a shared text, or leaves it unchanged, depending on the service
 * that receives it.
 */
#include "shell/ShareControllerActivityProvider.h"

#include <QCoreApplication>

namespace halvorn {

QString ShareControllerActivityProvider::itemForService(ShareService service) const {
  switch (service) {
    case ShareService::ShortMessage: {
      const int length = static_cast<int>(text_.length());
      // With a limit of 100, a text of 120 characters becomes its first 97 and three dots. The max
      // matters for limits below 3, because QString::left answers the whole string for a negative
      // count.
      const int limit = maxTextLengthTwitter_;
      const QString body =
          length <= limit ? text_ : text_.left(std::max(0, limit - 3)) + QStringLiteral("...");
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
