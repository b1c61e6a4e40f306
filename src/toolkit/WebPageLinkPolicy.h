#pragma once

#include <QString>
#include <QUrl>

namespace halvorn {

// What a click on a link in one of our web pages does.
struct LinkDecision {
  enum class Kind {
    LoadInPlace,     // fetch or open the page inside the same view
    Share,           // open the share sheet with `shareText`
    OpenExternally,  // hand the address to the desktop (browser, mail client)
    ScrollToAnchor,  // a fragment of the page on screen
    Refuse,          // not followed
  };
  Kind kind = Kind::Refuse;
  QUrl url;  // resolved against the page
  QString shareText;
};

// The news screen shows pages from the data server: a page may share a text ("share:/Text"), go
// to another http(s) page, or jump within itself. Anything else (local files, other schemes) is
// refused: a page from outside must not open files of this machine.
LinkDecision decideNewsLink(const QUrl& pageUrl, const QUrl& link);

// An info popover shows our own bundle pages. Links to other bundle pages load in place; with
// `openLinksExternally`, web and mail links go to the desktop. Other links are refused.
LinkDecision decidePopoverLink(const QUrl& pageUrl, const QUrl& bundleFolder, const QUrl& link,
                               bool openLinksExternally);

// The text a "share:" link shares: its path without the leading slash.
QString shareTextOfLink(const QUrl& link);

}  // namespace halvorn
