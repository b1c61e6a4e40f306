#pragma once

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>
#include <functional>
#include <vector>

#include "catalogue/Environment.h"
#include "toolkit/NavigationStack.h"
#include "toolkit/WebPageLinkPolicy.h"
#include "toolkit/WebPageReachability.h"

class QNetworkAccessManager;

namespace halvorn {

class WebPageView;

// The news screen: the bundle page "loading" while the news page comes from the data server,
// "noconnection" when the network cannot be reached (or the page cannot be had), a "Back" button
// while there is a page to go back to, and "share:" links that open the share sheet.
class NewsViewController : public ViewController {
  Q_OBJECT

 public:
  static constexpr qint64 kMaxPageBytes = 4 * 1024 * 1024;
  static constexpr int kTimeoutMilliseconds = 30000;
  // Pictures of a news page come from the web too, within these bounds.
  static constexpr int kMaxImages = 32;
  static constexpr qint64 kMaxImageBytes = 2 * 1024 * 1024;

  // `dataServer` is the base address of the data server (empty when none is configured);
  // `buildVersion` goes into the request. The screen asks `reachability` once, now.
  NewsViewController(const Folders& folders, Reachability& reachability, const QUrl& dataServer,
                     const QString& buildVersion, QWidget* parent = nullptr);
  ~NewsViewController() override;

  // The address of the news page on a data server.
  static QUrl newsPageUrl(const QUrl& dataServer, const QString& buildVersion);

  // Who shares the text of a "share:" link; by default the share sheet over this screen.
  void setShareHandler(std::function<void(const QString&)> handler) {
    shareHandler_ = std::move(handler);
  }

  WebPageView* webView() const { return view_; }
  bool isLoading() const { return reply_ != nullptr; }
  int pendingImages() const { return static_cast<int>(imageReplies_.size()); }
  bool canGoBack() const { return history_.size() > 1; }
  void goBack();
  void stopLoading();
  // Follows a link as a click on it would.
  void followLink(const QUrl& link);

  void viewWillDisappear(bool animated) override;

 signals:
  // A server page is on screen (after a load or after going back).
  void pageFinished(const QUrl& url);
  // A load ended without a page.
  void pageFailed(const QUrl& url, const QString& reason);
  // A picture of the page on screen arrived and is shown.
  void imageLoaded(const QUrl& url);

 private:
  struct Page {
    QUrl url;
    QString html;
  };

  QNetworkRequest pageRequest(const QUrl& url) const;
  void load(const QUrl& url);
  void loadImages();
  void imageFinished(QNetworkReply* reply);
  void stopImages();
  void finished(QNetworkReply* reply);
  void showPage(const Page& page);
  void updateBackButton();

  const Folders& folders_;
  QNetworkAccessManager* network_;
  WebPageView* view_;
  QPointer<QNetworkReply> reply_;
  std::vector<QPointer<QNetworkReply>> imageReplies_;
  std::vector<Page> history_;
  std::function<void(const QString&)> shareHandler_;
};

}  // namespace halvorn
