#include "browser/LinkOpener.h"

#include <QDesktopServices>

namespace halvorn {

void DesktopLinkOpener::openOwnScheme(const QString& address) {
  if (ownScheme_) ownScheme_(address);
}

void DesktopLinkOpener::openExternal(const QUrl& url) { QDesktopServices::openUrl(url); }

}  // namespace halvorn
