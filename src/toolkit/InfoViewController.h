#pragma once

#include <QUrl>
#include <functional>

#include "catalogue/Environment.h"
#include "platform/DeviceIdiom.h"
#include "toolkit/NavigationStack.h"

namespace halvorn {

class WebPageView;

// Opens an address outside the application (browser, mail client); answers whether it could.
using UrlOpener = std::function<bool(const QUrl&)>;
UrlOpener desktopUrlOpener();

// The main menu's background information: the bundle page "info", shown afresh each time the
// screen appears. Links to other bundle pages load in place; web and mail links open on the
// desktop (a page view cannot show the web).
class InfoViewController : public ViewController {
  Q_OBJECT

 public:
  explicit InfoViewController(const Folders& folders, QWidget* parent = nullptr);

  WebPageView* webView() const { return view_; }
  void setUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }
  void viewWillAppear(bool animated) override;

 private:
  void followLink(const QUrl& link);

  const Folders& folders_;
  WebPageView* view_;
  UrlOpener opener_;
};

// A bundle page on a clear background over black, sized for a popover: 520 wide on a tablet and
// 320 on a phone, 1100 high. With openLinksInSafari, web and mail links leave the application;
// without, links to bundle pages load in place and others are not followed.
class PopoverInfoViewController : public ViewController {
  Q_OBJECT

 public:
  PopoverInfoViewController(const QString& htmlFile, const Folders& folders,
                            DeviceIdiom idiom = DeviceIdiom::Tablet, QWidget* parent = nullptr);

  bool openLinksInSafari() const { return openLinksInSafari_; }
  void setOpenLinksInSafari(bool open) { openLinksInSafari_ = open; }
  void setUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }
  WebPageView* webView() const { return view_; }
  void followLink(const QUrl& link);

  QSize preferredContentSize() const override;

 private:
  WebPageView* view_;
  DeviceIdiom idiom_;
  bool openLinksInSafari_ = false;
  UrlOpener opener_;
};

}  // namespace halvorn
