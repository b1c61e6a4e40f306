#pragma once

#include <QString>
#include <QUrl>
#include <functional>

namespace halvorn {

// Where the browser's links go: halvorn: addresses to the application's own URL handler, every
// other address to the desktop's web browser. Tests give a recording one.
class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  // An address of the application's own scheme, already escaped.
  virtual void openOwnScheme(const QString& address) = 0;
  virtual void openExternal(const QUrl& url) = 0;
};

// The application's opener: own addresses to the handler it is given, the rest to the desktop's
// browser (a message box says so where none starts).
class DesktopLinkOpener : public LinkOpener {
 public:
  explicit DesktopLinkOpener(std::function<void(const QString&)> ownScheme)
      : ownScheme_(std::move(ownScheme)) {}
  void openOwnScheme(const QString& address) override;
  void openExternal(const QUrl& url) override;

 private:
  std::function<void(const QString&)> ownScheme_;
};

}  // namespace halvorn
