/*
 * Fetches web pages one at a time, beginning with the news page of a data server, and shows them
 * with their pictures. load() starts a request, finished() checks the reply and adds the decoded
 * page to history_, and showPage() displays it and requests its pictures. reply_ and imageReplies_
 * hold the requests still wanted: a handler ignores a reply it does not find there, so both are
 * emptied before their requests are aborted. Once history_ has entries, its last is the page on
 * screen.
 */
#include "shell/NewsViewController.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrlQuery>
#include <QVBoxLayout>

#include "platform/BoundedReplyBody.h"
#include "toolkit/ShareController.h"
#include "toolkit/WebPageView.h"

namespace halvorn {
namespace {
constexpr int kMaxRedirects = 5;

// Parameters and case do not count: "Text/HTML; charset=utf-8" is compared as "text/html". A reply
// without a content type passes as well.
bool isShownType(const QString& contentType) {
  const QString type = contentType.section(';', 0, 0).trimmed().toLower();
  return type.isEmpty() || type == QLatin1String("text/html") ||
         type == QLatin1String("text/plain") || type == QLatin1String("application/xhtml+xml");
}

// Plain text is escaped and wrapped in a pre element, so that a "<" in it shows as a character and
// its line breaks survive. Other types are taken as markup.
QString decode(const QByteArray& body, const QString& contentType) {
  if (contentType.section(';', 0, 0).trimmed().toLower() == QLatin1String("text/plain")) {
    return QStringLiteral("<pre>") + QString::fromUtf8(body).toHtmlEscaped() + "</pre>";
  }
  return QString::fromUtf8(body);
}
}  // namespace

// newsPageUrl() answers an empty, invalid address for an unusable server, which leads to
// "noconnection" just as a missing network does.
NewsViewController::NewsViewController(const Folders& folders, Reachability& reachability,
                                       const QUrl& dataServer, const QString& buildVersion,
                                       QWidget* parent)
    : ViewController(parent),
      folders_(folders),
      network_(new QNetworkAccessManager(this)),
      view_(new WebPageView(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  connect(view_, &WebPageView::linkClicked, this, &NewsViewController::followLink);
  shareHandler_ = [this](const QString& text) { ShareController::shareText(text, this); };

  const QUrl news = newsPageUrl(dataServer, buildVersion);
  if (isReachable(reachability.currentReachabilityStatus()) && news.isValid()) {
    view_->showBundlePage(folders_, QStringLiteral("loading"));
    load(news);
  } else {
    view_->showBundlePage(folders_, QStringLiteral("noconnection"));
  }
}

// Aborts the requests while the members that their handlers read still exist; the network manager,
// a child object, is deleted only later by the base class.
NewsViewController::~NewsViewController() { stopLoading(); }

QUrl NewsViewController::newsPageUrl(const QUrl& dataServer, const QString& buildVersion) {
  if (!dataServer.isValid() || dataServer.host().isEmpty() ||
      (dataServer.scheme() != QLatin1String("http") &&
       dataServer.scheme() != QLatin1String("https"))) {
    return {};
  }
  QUrl url = dataServer;
  // Trailing slashes go first, so that the base paths "/data" and "/data//" both give
  // "/data/iphone/news/". A query in the base address is replaced by the version.
  QString path = url.path();
  while (path.endsWith('/')) path.chop(1);
  url.setPath(path + QStringLiteral("/iphone/news/"));
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("version"), buildVersion);
  url.setQuery(query);
  return url;
}

// Shared by pages and pictures: nothing is read from or saved to a cache, and a redirect from
// https to http is refused.
QNetworkRequest NewsViewController::pageRequest(const QUrl& url) const {
  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setMaximumRedirectsAllowed(kMaxRedirects);
  request.setTransferTimeout(kTimeoutMilliseconds);
  return request;
}

void NewsViewController::load(const QUrl& url) {
  // One page load at a time: a newer one replaces the running one and also ends the picture
  // fetches of the page on screen.
  stopLoading();
  QNetworkReply* reply = network_->get(pageRequest(url));
  reply_ = reply;
  // No member keeps this object: finished() gets it back with findChild(), so it has to be a child
  // of the reply.
  auto* body = new BoundedReplyBody(*reply, kMaxPageBytes);
  connect(body, &BoundedReplyBody::exceeded, reply, &QNetworkReply::abort);
  connect(reply, &QNetworkReply::finished, this, [this, reply] { finished(reply); });
}

void NewsViewController::finished(QNetworkReply* reply) {
  reply->deleteLater();
  // Replies given up by stopLoading() end here, without a pageFailed signal.
  if (reply != reply_) return;
  reply_ = nullptr;
  const QUrl url = reply->request().url();
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString();
  auto* bounded = reply->findChild<BoundedReplyBody*>();
  QString reason;
  // Asked before the error, because exceeding the limit aborts the reply and would otherwise be
  // reported as a cancelled operation.
  if (bounded->tooLarge()) {
    reason = QStringLiteral("Page too large");
  } else if (reply->error() != QNetworkReply::NoError) {
    reason = reply->errorString();
  } else if (status < 200 || status >= 300) {
    reason = QStringLiteral("HTTP status %1").arg(status);
  } else if (!isShownType(type)) {
    reason = QStringLiteral("Not a page: %1").arg(type);
  }
  const QByteArray body = reason.isEmpty() ? bounded->takeBytes() : QByteArray();
  // Asked again because the limit may turn out to be exceeded only while takeBytes() runs.
  if (bounded->tooLarge()) reason = QStringLiteral("Page too large");
  if (!reason.isEmpty()) {
    qWarning("News page %s: %s", qPrintable(url.toString()), qPrintable(reason));
    // Without any page the user would wait on "loading" for ever.
    if (history_.empty()) view_->showBundlePage(folders_, QStringLiteral("noconnection"));
    emit pageFailed(url, reason);
    return;
  }
  // Redirects end elsewhere; relative links resolve against where the page came from.
  const QUrl where = reply->url().isValid() ? reply->url() : url;
  history_.push_back(Page{where, decode(body, type)});
  showPage(history_.back());
}

// The old pictures are stopped before the document changes, and the new ones are looked up after
// it, since loadImages() reads the document and address of the view. `page` refers into history_,
// which must not change while this runs.
void NewsViewController::showPage(const Page& page) {
  stopImages();
  view_->showServerPage(page.url, page.html);
  updateBackButton();
  loadImages();
  emit pageFinished(page.url);
}

// A page view cannot fetch from the web itself: the pictures of a server page are fetched here
// and handed to the page's document, which then lays itself out again.
void NewsViewController::loadImages() {
  QTextDocument* document = view_->document();
  // A set, so that a picture used several times on the page is fetched once.
  QSet<QUrl> wanted;
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat format = it.fragment().charFormat();
      if (!format.isImageFormat()) continue;
      const QUrl url = view_->pageUrl().resolved(QUrl(format.toImageFormat().name()));
      if ((url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
          !url.host().isEmpty()) {
        wanted.insert(url);
      }
    }
  }
  for (const QUrl& url : std::as_const(wanted)) {
    // showPage() has emptied the list before, so this bounds the pictures of one page: with 40
    // addresses, 32 are requested and the rest are left out.
    if (static_cast<int>(imageReplies_.size()) >= kMaxImages) break;
    QNetworkReply* reply = network_->get(pageRequest(url));
    imageReplies_.emplace_back(reply);
    auto* body = new BoundedReplyBody(*reply, kMaxImageBytes);
    connect(body, &BoundedReplyBody::exceeded, reply, &QNetworkReply::abort);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { imageFinished(reply); });
  }
}

void NewsViewController::imageFinished(QNetworkReply* reply) {
  reply->deleteLater();
  const auto it = std::find(imageReplies_.begin(), imageReplies_.end(), reply);
  if (it == imageReplies_.end()) return;
  // Removed before the checks, so that a failed picture no longer counts as pending either.
  imageReplies_.erase(it);
  // The requested address, even after a redirect: the picture is stored in the document under this
  // name.
  const QUrl url = reply->request().url();
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  auto* bounded = reply->findChild<BoundedReplyBody*>();
  if (bounded->tooLarge() || reply->error() != QNetworkReply::NoError || status < 200 ||
      status >= 300) {
    return;
  }
  const QByteArray bytes = bounded->takeBytes();
  if (bounded->tooLarge()) return;
  const QImage image = QImage::fromData(bytes);
  if (image.isNull()) return;
  QTextDocument* document = view_->document();
  document->addResource(QTextDocument::ImageResource, url, image);
  document->markContentsDirty(0, document->characterCount());
  emit imageLoaded(url);
}

void NewsViewController::stopImages() {
  // abort() emits finished at once, which calls imageFinished(). Working on a local list keeps
  // that call from erasing entries during the loop, and it finds nothing to handle.
  auto replies = std::move(imageReplies_);
  imageReplies_.clear();
  for (const auto& pointer : replies) {
    if (QNetworkReply* reply = pointer.data()) {
      reply->abort();
      reply->deleteLater();
    }
  }
}

// Touches the bar only when the button's presence has to change.
void NewsViewController::updateBackButton() {
  if (canGoBack() && !hasRightBarButton()) {
    setRightBarButton({QCoreApplication::translate("Localizable", "Back"), [this] { goBack(); }});
  } else if (!canGoBack() && hasRightBarButton()) {
    clearRightBarButton();
  }
}

void NewsViewController::goBack() {
  if (!canGoBack()) return;
  stopLoading();
  // Drops the page on screen; canGoBack() has made sure that another remains.
  history_.pop_back();
  showPage(history_.back());
}

void NewsViewController::stopLoading() {
  stopImages();
  if (QNetworkReply* reply = reply_.data()) {
    // Cleared before abort(), whose immediate finished signal would otherwise be handled as a
    // failed load.
    reply_ = nullptr;
    reply->abort();
    reply->deleteLater();
  }
}

void NewsViewController::followLink(const QUrl& link) {
  const LinkDecision decision = decideNewsLink(view_->pageUrl(), link);
  switch (decision.kind) {
    case LinkDecision::Kind::Share:
      if (shareHandler_) shareHandler_(decision.shareText);
      return;
    case LinkDecision::Kind::ScrollToAnchor:
      view_->scrollToAnchor(decision.url.fragment());
      return;
    case LinkDecision::Kind::LoadInPlace:
      load(decision.url);
      return;
    // This screen opens no other program: both kinds are only logged.
    case LinkDecision::Kind::OpenExternally:
    case LinkDecision::Kind::Refuse:
      qWarning("News page: link not followed: %s", qPrintable(decision.url.toString()));
      return;
  }
}

void NewsViewController::viewWillDisappear(bool animated) {
  ViewController::viewWillDisappear(animated);
  stopLoading();
}

}  // namespace halvorn
