#pragma once

#include <QTextBrowser>
#include <QUrl>

#include "catalogue/Environment.h"

namespace halvorn {

// A page view on QTextBrowser that reports link clicks instead of following them, so that each
// screen decides. Bundle pages read their images and style sheets from the bundle; pages from a
// server get no resources of this machine at all.
class WebPageView : public QTextBrowser {
  Q_OBJECT

 public:
  enum class Origin { None, Bundle, Server };

  explicit WebPageView(QWidget* parent = nullptr);

  // Shows bundle page `name` ("html/<name>.html", read as UTF-8) with the bundle's html folder as
  // base address; answers false and shows an empty page when the bundle lacks it.
  bool showBundlePage(const Folders& folders, const QString& name);
  // Shows a bundle file found by its address (a link between bundle pages).
  bool showBundleFile(const QUrl& file, const QUrl& bundleFolder);
  void showServerPage(const QUrl& url, const QString& html);
  void clearPage();

  Origin origin() const { return origin_; }
  QUrl pageUrl() const { return pageUrl_; }
  // The bundle page's name, empty for server pages.
  QString bundlePageName() const { return bundlePage_; }
  QUrl bundleFolder() const { return bundleFolder_; }

  // Clear background for pages over a dark screen.
  void setTransparent(bool transparent);

  // Resources of the page (images, style sheets): files of the bundle for bundle pages, nothing
  // for any other page.
  QVariant loadResource(int type, const QUrl& name) override;

 signals:
  void linkClicked(const QUrl& link);
  void pageShown();

 private:
  void setPage(Origin origin, const QUrl& url, const QString& html);

  Origin origin_ = Origin::None;
  QUrl pageUrl_;
  QUrl bundleFolder_;
  QString bundlePage_;
};

}  // namespace halvorn
