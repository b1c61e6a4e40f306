/*
 * Shows HTML pages from the bundle or a server and decides which local files they may read. The
 * ways to show or clear a page all end in setPage, which records the page's origin and address.
 * loadResource relies on that record and on the bundle folder whenever the document asks for an
 * image or style sheet, so both must be in place before the HTML is set.
 */
#include "toolkit/WebPageView.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>

#include "toolkit/ShellBundle.h"

namespace halvorn {
namespace {
constexpr qint64 kMaxBundleFile = 8 * 1024 * 1024;
constexpr int kPageMargin = 14;

std::optional<QByteArray> readSmallFile(const QString& path) {
  QFile file(path);
  // An empty file still yields an empty byte array and thus an empty page; only a file that cannot
  // be opened or is over the limit counts as missing.
  if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxBundleFile) return std::nullopt;
  return file.readAll();
}
}  // namespace

WebPageView::WebPageView(QWidget* parent) : QTextBrowser(parent) {
  // With link opening off, QTextBrowser does not navigate on a click but still emits
  // anchorClicked, which is passed on as linkClicked.
  setOpenLinks(false);
  setOpenExternalLinks(false);
  setFrameShape(QFrame::NoFrame);
  setStyleSheet("QTextBrowser { background: black; color: white; }");
  verticalScrollBar()->setStyleSheet(kDarkScrollBarStyle);
  connect(this, &QTextBrowser::anchorClicked, this, &WebPageView::linkClicked);
}

void WebPageView::setTransparent(bool transparent) {
  setStyleSheet(transparent ? "QTextBrowser { background: transparent; color: white; }"
                            : "QTextBrowser { background: black; color: white; }");
  viewport()->setAutoFillBackground(!transparent);
}

bool WebPageView::showBundlePage(const Folders& folders, const QString& name) {
  const auto path =
      bundleResourcePath(folders, QStringLiteral("html"), name, QStringLiteral("html"));
  if (!path) {
    clearPage();
    return false;
  }
  // Taken from the file actually found, so a page at the top of the bundle gets that folder
  // instead of "html".
  const QUrl folder = QUrl::fromLocalFile(QFileInfo(*path).absolutePath() + '/');
  if (!showBundleFile(QUrl::fromLocalFile(*path), folder)) return false;
  bundlePage_ = name;
  return true;
}

bool WebPageView::showBundleFile(const QUrl& file, const QUrl& bundleFolder) {
  const auto bytes = readSmallFile(file.toLocalFile());
  if (!bytes) {
    clearPage();
    return false;
  }
  // Set ahead of setPage, because laying out the new HTML can already call loadResource.
  bundleFolder_ = bundleFolder;
  setPage(Origin::Bundle, file, QString::fromUtf8(*bytes));
  bundlePage_ = QFileInfo(file.toLocalFile()).completeBaseName();
  return true;
}

void WebPageView::showServerPage(const QUrl& url, const QString& html) {
  // Clearing the folder along with the name leaves no trace of an earlier bundle page for
  // loadResource to use.
  bundleFolder_.clear();
  bundlePage_.clear();
  setPage(Origin::Server, url, html);
}

void WebPageView::clearPage() {
  bundleFolder_.clear();
  bundlePage_.clear();
  setPage(Origin::None, QUrl(), QString());
}

void WebPageView::setPage(Origin origin, const QUrl& url, const QString& html) {
  origin_ = origin;
  pageUrl_ = url;
  document()->setBaseUrl(url);
  setHtml(html);
  document()->setDocumentMargin(kPageMargin);
  emit pageShown();
}

QVariant WebPageView::loadResource(int, const QUrl& name) {
  // Only our own pages may pull in files, and only files inside the bundle's page folder.
  if (origin_ != Origin::Bundle || !bundleFolder_.isLocalFile()) return {};
  const QUrl resolved = pageUrl_.resolved(name);
  if (!resolved.isLocalFile()) return {};
  const QString path = QDir::cleanPath(resolved.toLocalFile());
  const QString root = QDir::cleanPath(bundleFolder_.toLocalFile());
  // For a page folder "/b/html" the limit becomes "/b", so "/b/images/a.png" is allowed and
  // "/c/a.png" is not. A folder with another name is its own limit.
  const QString bundleRoot =
      QFileInfo(root).fileName() == QLatin1String("html") ? QFileInfo(root).absolutePath() : root;
  // Pages may use images of the bundle's sibling folders (../images/...), never beyond the bundle.
  if (!path.startsWith(bundleRoot + '/')) return {};
  if (const auto bytes = readSmallFile(path)) return *bytes;
  return {};
}

}  // namespace halvorn
