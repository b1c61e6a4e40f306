/*
 * Drives the news screen against a local HTTP server and checks the page on view, the requests the
 * server recorded and the texts handed to the share handler. A fixture test sets the server's
 * answers first, then opens the screen and runs the event loop until a condition holds, because
 * loads finish asynchronously. The later tests need no server: one treats the link decision as a
 * plain function of page and link, the others show bundled info pages and record the URLs passed
 * to an opener.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTextDocument>

#include "ShellTestSupport.h"
#include "shell/NewsViewController.h"
#include "support/FixedReachability.h"
#include "support/QtWarningGuard.h"
#include "toolkit/InfoViewController.h"
#include "toolkit/NavigationStack.h"
#include "toolkit/NavigationStackBar.h"
#include "toolkit/WebPageLinkPolicy.h"
#include "toolkit/WebPageView.h"

namespace halvorn {
namespace {

const QByteArray kNewsPage =
    "<html><body><h1>Catalogue news</h1>"
    "<a href=\"share:/Great%20news\">share</a> <a href=\"/iphone/news/older.html\">older</a>"
    "<a href=\"file:///etc/passwd\">file</a><img src=\"file:///etc/hostname\"></body></html>";

// The news screen against a data server on 127.0.0.1.
class NewsPage : public ::testing::Test {
 protected:
  // The ASSERT sits here rather than in a constructor because googletest's fatal assertions need a
  // function returning void; when it fails, the test body is skipped. A test may call answer()
  // again for the same path before it opens the screen, and counts on the later answer replacing
  // this one.
  void SetUp() override {
    ASSERT_TRUE(server.isListening());
    server.answer("/iphone/news/", {200, "text/html; charset=utf-8", kNewsPage, false});
    server.answer("/iphone/news/older.html",
                  {200, "text/html", "<html><body>Older news</body></html>", false});
  }

  // Reachability has to be set before the screen is built: the tests look at the loading or
  // no-connection page straight after this returns, with no event loop run in between. The share
  // handler captures the fixture, so a screen must not outlive it.
  std::unique_ptr<NewsViewController> open(NetworkStatus status, const QString& base) {
    reachability.setStatus(status);
    auto screen = std::make_unique<NewsViewController>(folders, reachability, QUrl(base), "11");
    screen->setShareHandler([this](const QString& text) { shared << text; });
    return screen;
  }

  // Pass a text that the page already on view does not contain, or the wait ends at once and
  // proves nothing.
  bool waitForPage(NewsViewController& screen, const QString& text) {
    return test::eventsUntil([&] { return screen.webView()->toPlainText().contains(text); });
  }

  test::LocalHttpServer server;
  DirectoryFolders folders = test::bundleFolders();
  FixedReachability reachability{NetworkStatus::ReachableViaWiFi};
  // One entry for each call of the share handler, in order. An empty share adds an empty string,
  // so the size still counts calls.
  QStringList shared;
};

TEST_F(NewsPage, ShowsLoadingThenTheNewsPageAskedWithTheBuildVersion) {
  auto screen = open(NetworkStatus::ReachableViaWiFi, server.base());
  // No events have run since the screen was built, so the bundled loading page must come from
  // construction itself, not from a reply.
  EXPECT_EQ(screen->webView()->bundlePageName(), "loading");
  EXPECT_TRUE(screen->isLoading());
  ASSERT_TRUE(waitForPage(*screen, "Catalogue news"));
  EXPECT_EQ(server.requests(), QStringList({"/iphone/news/?version=11"}));
  EXPECT_EQ(screen->webView()->origin(), WebPageView::Origin::Server);
  EXPECT_FALSE(screen->hasRightBarButton());
}

TEST_F(NewsPage, WithoutANetworkShowsNoConnectionAndAsksNothing) {
  // Each round takes away one thing: the first has a server address but no network, the second a
  // network but an empty address. Either lack alone must lead to the no-connection page.
  for (const QString& base : {server.base(), QString()}) {
    auto screen =
        open(base.isEmpty() ? NetworkStatus::ReachableViaWWAN : NetworkStatus::NotReachable, base);
    EXPECT_EQ(screen->webView()->bundlePageName(), "noconnection");
    EXPECT_TRUE(screen->webView()->toPlainText().contains("No connection"));
    EXPECT_FALSE(screen->isLoading());
  }
  // Gives a request that was wrongly queued the chance to reach the server; without this the list
  // could be empty merely because nothing had run yet.
  QCoreApplication::processEvents();
  EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(NewsPage, AFailedLoadEndsOnTheNoConnectionPage) {
  // The failed load is logged.
  const test::ExpectedQtWarnings logged({"^News page http://127\\.0\\.0\\.1:"});

  server.answer("/iphone/news/", {500, "text/html", "<html>broken</html>", false});
  auto screen = open(NetworkStatus::ReachableViaWiFi, server.base());
  // Waits for the end of loading, not for a text, since the page that follows a failure is the
  // thing under test. The body sent with status 500 must not appear.
  ASSERT_TRUE(test::eventsUntil([&] { return !screen->isLoading(); }));
  EXPECT_EQ(screen->webView()->bundlePageName(), "noconnection");
  EXPECT_FALSE(screen->webView()->toPlainText().contains("broken"));
}

TEST_F(NewsPage, ShareLinksShareTheirPathAndTheNewsPageStays) {
  auto screen = open(NetworkStatus::ReachableViaWiFi, server.base());
  ASSERT_TRUE(waitForPage(*screen, "Catalogue news"));
  screen->followLink(QUrl("share:/Great%20news"));
  screen->followLink(QUrl("share:"));
  // The share text is the link's path, percent-decoded and without its leading slash:
  // "/Great%20news" gives "Great news". A link with no path still counts as a share, of an empty
  // text.
  EXPECT_EQ(shared, QStringList({"Great news", ""}));
  EXPECT_FALSE(screen->isLoading());
  EXPECT_TRUE(screen->webView()->toPlainText().contains("Catalogue news"));
  EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(NewsPage, BackButtonComesWithHistoryAndGoesAtTheFirstPage) {
  NavigationController stack(new ViewController);
  // The stack takes over the screen, hence release(); the raw pointer is only for looking at it
  // while the stack keeps it alive.
  auto* screen = open(NetworkStatus::ReachableViaWiFi, server.base()).release();
  stack.pushViewController(screen);
  ASSERT_TRUE(waitForPage(*screen, "Catalogue news"));
  screen->followLink(QUrl("/iphone/news/older.html"));
  ASSERT_TRUE(waitForPage(*screen, "Older news"));
  EXPECT_TRUE(screen->canGoBack());
  ASSERT_TRUE(screen->hasRightBarButton());
  EXPECT_EQ(screen->rightBarButton()->title, "Back");
  EXPECT_EQ(stack.navigationBar()->rightTitle(), "Back");

  screen->rightBarButton()->action();
  // Checked without waiting: going back has to restore the first page within the call. The button
  // must then vanish from both the screen and the navigation bar, as no history is left.
  EXPECT_TRUE(screen->webView()->toPlainText().contains("Catalogue news"));
  EXPECT_FALSE(screen->hasRightBarButton());
  EXPECT_FALSE(stack.navigationBar()->isRightVisible());
  test::flushDeletes();
}

TEST_F(NewsPage, ServerPagesCannotReachLocalFiles) {
  // Each refused link is logged.
  const test::ExpectedQtWarnings logged({"^News page: link not followed: "});

  auto screen = open(NetworkStatus::ReachableViaWiFi, server.base());
  ASSERT_TRUE(waitForPage(*screen, "Catalogue news"));
  // The whole HTML is compared afterwards, so a refused link that altered anything in the document
  // would show, not just a change of its text.
  const QString before = screen->webView()->toHtml();
  screen->followLink(QUrl("file:///etc/passwd"));
  screen->followLink(QUrl("mailto:someone@example.org"));
  screen->followLink(QUrl("halvorn://planet/Earth"));
  EXPECT_FALSE(screen->isLoading());
  EXPECT_EQ(screen->webView()->toHtml(), before);
  EXPECT_TRUE(shared.isEmpty());
  // The page's own file image got nothing from this machine.
  EXPECT_FALSE(screen->webView()
                   ->loadResource(QTextDocument::ImageResource, QUrl("file:///etc/hostname"))
                   .isValid());
}

TEST_F(NewsPage, LeavingWhileLoadingStopsTheLoad) {
  server.answer("/iphone/news/", {200, "text/html", "late", true});
  NavigationController stack(new ViewController);
  auto* screen = open(NetworkStatus::ReachableViaWiFi, server.base()).release();
  stack.pushViewController(screen);
  // Wait until the request has arrived, so that the pop interrupts a load that is really under
  // way.
  ASSERT_TRUE(test::eventsUntil([&] { return server.requests().size() == 1; }));
  EXPECT_TRUE(screen->isLoading());
  stack.popViewController();
  EXPECT_FALSE(screen->isLoading());
  // A stopped load is not a failed one: the loading page stays, and neither "late" nor the
  // no-connection page replaces it. The screen is still read after the pop, so its deletion must
  // not run before flushDeletes().
  EXPECT_EQ(screen->webView()->bundlePageName(), "loading");
  test::flushDeletes();
}

TEST_F(NewsPage, PicturesOfTheNewsPageComeFromTheServer) {
  // The odd size of 5 by 4 pixels identifies this picture when it is read back from the document.
  QImage picture(5, 4, QImage::Format_RGB32);
  picture.fill(Qt::yellow);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  server.answer("/img/planet.png", {200, "image/png", png, false});
  server.answer("/img/broken.png", {200, "image/png", "not a picture", false});
  server.answer("/iphone/news/",
                {200, "text/html",
                 "<html><body>Pictures<img src=\"/img/planet.png\"><img src=\"/img/broken.png\">"
                 "<img src=\"file:///etc/hostname\"></body></html>",
                 false});
  auto screen = open(NetworkStatus::ReachableViaWiFi, server.base());
  ASSERT_TRUE(waitForPage(*screen, "Pictures"));
  // The page's text can be there before its pictures are. The broken one must count as finished
  // too, or this wait would never succeed.
  ASSERT_TRUE(test::eventsUntil([&] { return screen->pendingImages() == 0; }));
  // The page names the picture by a relative path, but the document keeps it under the absolute
  // URL, so the lookup has to use that.
  const QVariant shown = screen->webView()->document()->resource(
      QTextDocument::ImageResource, QUrl(server.base() + "/img/planet.png"));
  ASSERT_EQ(shown.typeId(), QMetaType::QImage);
  EXPECT_EQ(shown.value<QImage>().size(), QSize(5, 4));
  EXPECT_FALSE(screen->webView()
                   ->document()
                   ->resource(QTextDocument::ImageResource, QUrl(server.base() + "/img/broken.png"))
                   .isValid());
  QStringList asked = server.requests();
  // Sorted because the pictures' requests may arrive in either order. The page's file image must
  // not appear among them.
  asked.sort();
  EXPECT_EQ(asked, QStringList({"/img/broken.png", "/img/planet.png", "/iphone/news/?version=11"}));
}

struct LinkCase {
  const char* name;
  // Address of the page that holds the link; a relative link is resolved against it, so the same
  // link can be loaded from one page and refused from another.
  QString page;
  QString link;
  LinkDecision::Kind kind;
};

TEST(NewsLinks, OnlyWebPagesSharesAndAnchorsAreFollowed) {
  const QString news = "http://127.0.0.1:8080/iphone/news/?version=11";
  const LinkCase cases[] = {
      {"share", news, "share:/Hello", LinkDecision::Kind::Share},
      {"relative page", news, "older.html", LinkDecision::Kind::LoadInPlace},
      {"https page", news, "https://example.org/x", LinkDecision::Kind::LoadInPlace},
      {"anchor", news, "#top", LinkDecision::Kind::ScrollToAnchor},
      {"local file", news, "file:///etc/passwd", LinkDecision::Kind::Refuse},
      {"host-less http", news, "http:/etc/passwd", LinkDecision::Kind::Refuse},
      {"mail", news, "mailto:a@example.org", LinkDecision::Kind::Refuse},
      {"script", news, "javascript:alert(1)", LinkDecision::Kind::Refuse},
      {"bundle page relative link", "file:///bundle/html/loading.html", "x.html",
       LinkDecision::Kind::Refuse},
  };
  // The last case shows why the page matters: "x.html" on a bundle page resolves to a file URL and
  // is refused, while "older.html" on the news page resolves to http and loads.
  for (const LinkCase& c : cases) {
    EXPECT_EQ(decideNewsLink(QUrl(c.page), QUrl(c.link)).kind, c.kind) << c.name;
  }
  EXPECT_EQ(decideNewsLink(QUrl(news), QUrl("share:/Great%20news")).shareText, "Great news");
  // The base address keeps its own path: "/base/" becomes "/base/iphone/news/", with the build
  // version as the query. A base that is not a web address yields an invalid URL.
  EXPECT_EQ(NewsViewController::newsPageUrl(QUrl("https://data.example.org/base/"), "11"),
            QUrl("https://data.example.org/base/iphone/news/?version=11"));
  EXPECT_FALSE(NewsViewController::newsPageUrl(QUrl("file:///tmp"), "11").isValid());
}

TEST(InfoPages, PopoverLinksLeaveTheApplicationOnlyWhenAllowed) {
  const DirectoryFolders folders = test::bundleFolders();
  QList<QUrl> opened;
  PopoverInfoViewController popover("info", folders);
  popover.setUrlOpener([&opened](const QUrl& url) {
    opened << url;
    return true;
  });
  EXPECT_EQ(popover.preferredContentSize(), QSize(520, 1100));
  EXPECT_EQ(PopoverInfoViewController("info", folders, DeviceIdiom::Phone).preferredContentSize(),
            QSize(320, 1100));
  EXPECT_EQ(popover.webView()->bundlePageName(), "info");
  EXPECT_FALSE(popover.openLinksInSafari());

  popover.followLink(QUrl("https://example.org/"));
  popover.followLink(QUrl("mailto:someone@example.org"));
  EXPECT_TRUE(opened.isEmpty());
  popover.setOpenLinksInSafari(true);
  popover.followLink(QUrl("https://example.org/"));
  popover.followLink(QUrl("mailto:someone@example.org"));
  popover.followLink(QUrl("file:///etc/passwd"));
  // The same two links were followed twice, first with the permission off and then on, so two
  // entries rather than four show that the first pair was dropped. The file link stays out even
  // with permission.
  EXPECT_EQ(opened,
            QList<QUrl>({QUrl("https://example.org/"), QUrl("mailto:someone@example.org")}));

  // Another bundle page loads in place; one outside the bundle does not.
  popover.followLink(QUrl("loading.html"));
  EXPECT_EQ(popover.webView()->bundlePageName(), "loading");
  popover.followLink(QUrl("../../../../etc/passwd"));
  EXPECT_EQ(popover.webView()->bundlePageName(), "loading");

  // A page name the bundle lacks leaves the view empty.
  PopoverInfoViewController missing("NoSuchPage", folders);
  EXPECT_TRUE(missing.webView()->toPlainText().isEmpty());
}

TEST(InfoPages, InfoScreenShowsTheBundlePageEachTimeItAppears) {
  const DirectoryFolders folders = test::bundleFolders();
  InfoViewController info(folders);
  info.viewWillAppear(false);
  EXPECT_TRUE(info.webView()->toPlainText().contains("Radial velocity"));
  // Emptied between the two appearances, since otherwise the text left from the first would
  // satisfy the second check even if nothing were loaded again.
  info.webView()->clear();
  info.viewWillAppear(false);
  EXPECT_TRUE(info.webView()->toPlainText().contains("Transit"));
}

}  // namespace
}  // namespace halvorn
