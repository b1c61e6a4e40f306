/*
 * Hands own-scheme addresses to the given handler, ignoring them without one, and passes others to
 * openOutsideLink.
 */
#include "browser/LinkOpener.h"

#include "toolkit/OutsideLinks.h"

namespace halvorn {

void DesktopLinkOpener::openOwnScheme(const QString& address) {
  if (ownScheme_) ownScheme_(address);
}

void DesktopLinkOpener::openExternal(const QUrl& url) { openOutsideLink(url); }

}  // namespace halvorn
