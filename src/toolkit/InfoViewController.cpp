/*
 * Shows bundled pages on two kinds of screen and sends their clicked links through one shared
 * routine. The page view emits linkClicked, followLink adds the screen's own setting for outside
 * links and its opener, and follow acts on the decision it gets back: scroll, load in place, open
 * outside or only log.
 */
#include "toolkit/InfoViewController.h"

#include <QVBoxLayout>

#include "toolkit/OutsideLinks.h"
#include "toolkit/WebPageLinkPolicy.h"
#include "toolkit/WebPageView.h"

namespace halvorn {
namespace {
// Gives the screen its layout, so call it once per screen: a widget takes only one.
void fill(QWidget* screen, QWidget* content) {
  auto* layout = new QVBoxLayout(screen);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(content);
}

// Our own pages may lead to each other and out to the web or a mail client; nothing else.
void follow(WebPageView* view, const QUrl& link, bool external, const UrlOpener& opener) {
  // The page is read at the time of the click, since an earlier link may have replaced the one
  // first shown.
  const LinkDecision decision =
      decidePopoverLink(view->pageUrl(), view->bundleFolder(), link, external);
  switch (decision.kind) {
    case LinkDecision::Kind::ScrollToAnchor:
      view->scrollToAnchor(decision.url.fragment());
      return;
    case LinkDecision::Kind::LoadInPlace:
      view->showBundleFile(decision.url, view->bundleFolder());
      return;
    case LinkDecision::Kind::OpenExternally:
      qInfo("%s", qPrintable(decision.url.toString()));
      // Calling an empty std::function throws, so a screen without an opener just logs the
      // address.
      if (opener) opener(decision.url);
      return;
    case LinkDecision::Kind::Share:
    case LinkDecision::Kind::Refuse:
      qInfo("Link not followed: %s", qPrintable(decision.url.toString()));
      return;
  }
}
}  // namespace

UrlOpener desktopUrlOpener() {
  return [](const QUrl& url) {
    openOutsideLink(url);
    return true;
  };
}

// Only a reference to the folders is kept, and it is read at each appearance, so they must outlive
// this screen.
InfoViewController::InfoViewController(const Folders& folders, QWidget* parent)
    : ViewController(parent),
      folders_(folders),
      view_(new WebPageView(this)),
      opener_(desktopUrlOpener()) {
  fill(this, view_);
  connect(view_, &WebPageView::linkClicked, this, &InfoViewController::followLink);
}

void InfoViewController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  // Loading again on each appearance brings the user back to this page after links have led
  // elsewhere.
  view_->showBundlePage(folders_, QStringLiteral("info"));
}

void InfoViewController::followLink(const QUrl& link) { follow(view_, link, true, opener_); }

PopoverInfoViewController::PopoverInfoViewController(const QString& htmlFile,
                                                     const Folders& folders, DeviceIdiom idiom,
                                                     QWidget* parent)
    : ViewController(parent),
      view_(new WebPageView(this)),
      idiom_(idiom),
      opener_(desktopUrlOpener()) {
  // Without this Qt would not paint the palette's black, which the transparent page relies on as
  // its backdrop.
  setAutoFillBackground(true);
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  view_->setTransparent(true);
  fill(this, view_);
  view_->showBundlePage(folders, htmlFile);
  connect(view_, &WebPageView::linkClicked, this, &PopoverInfoViewController::followLink);
}

// The setting is read per click, so changing it also affects a page already on show.
void PopoverInfoViewController::followLink(const QUrl& link) {
  follow(view_, link, openLinksInSafari_, opener_);
}

QSize PopoverInfoViewController::preferredContentSize() const {
  return {idiom_ == DeviceIdiom::Tablet ? 520 : 320, 1100};
}

}  // namespace halvorn
