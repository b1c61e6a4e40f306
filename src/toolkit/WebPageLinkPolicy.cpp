/*
 * Decides from the addresses alone what a clicked link does, without opening anything itself. Both
 * decisions start out as Refuse, and only a matching rule changes that, so an unforeseen scheme is
 * not followed.
 */
#include "toolkit/WebPageLinkPolicy.h"

#include <QDir>

namespace halvorn {
namespace {
bool isWeb(const QUrl& url) {
  return url.isValid() && !url.host().isEmpty() &&
         (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

bool samePage(const QUrl& a, const QUrl& b) {
  return a.adjusted(QUrl::RemoveFragment) == b.adjusted(QUrl::RemoveFragment);
}

bool insideFolder(const QUrl& url, const QUrl& folder) {
  if (!url.isLocalFile() || !folder.isLocalFile()) return false;
  const QString path = QDir::cleanPath(url.toLocalFile());
  const QString root = QDir::cleanPath(folder.toLocalFile());
  // The added slash keeps sibling folders out: with root "/b/html", "/b/html2/x" does not match.
  // Both paths are cleaned first, so that ".." parts are resolved before the comparison.
  return !root.isEmpty() && path.startsWith(root + '/');
}
}  // namespace

QString shareTextOfLink(const QUrl& link) {
  QString path = link.path(QUrl::FullyDecoded);
  if (path.startsWith('/')) path.remove(0, 1);
  return path;
}

LinkDecision decideNewsLink(const QUrl& pageUrl, const QUrl& link) {
  LinkDecision decision;
  // Tested on the link as written, before it is resolved against the page; "share:/Hello%20all"
  // shares "Hello all".
  if (link.scheme() == QLatin1String("share")) {
    decision.kind = LinkDecision::Kind::Share;
    decision.url = link;
    decision.shareText = shareTextOfLink(link);
    return decision;
  }
  decision.url = pageUrl.resolved(link);
  if (link.hasFragment() && samePage(decision.url, pageUrl)) {
    decision.kind = LinkDecision::Kind::ScrollToAnchor;
  } else if (isWeb(decision.url)) {
    decision.kind = LinkDecision::Kind::LoadInPlace;
  }
  return decision;
}

LinkDecision decidePopoverLink(const QUrl& pageUrl, const QUrl& bundleFolder, const QUrl& link,
                               bool openLinksExternally) {
  LinkDecision decision;
  decision.url = pageUrl.resolved(link);
  // This test comes first because an anchor of a bundle page also lies inside the bundle folder
  // and would otherwise count as a page load.
  if (link.hasFragment() && samePage(decision.url, pageUrl)) {
    decision.kind = LinkDecision::Kind::ScrollToAnchor;
  } else if (openLinksExternally &&
             (isWeb(decision.url) || decision.url.scheme() == QLatin1String("mailto"))) {
    decision.kind = LinkDecision::Kind::OpenExternally;
  } else if (insideFolder(decision.url, bundleFolder)) {
    decision.kind = LinkDecision::Kind::LoadInPlace;
  }
  return decision;
}

}  // namespace halvorn
