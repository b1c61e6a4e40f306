#pragma once

#include <QUrl>
#include <memory>
#include <optional>

#include "browser/pictures/LatestDownload.h"
#include "toolkit/NavigationStack.h"
#include "toolkit/ShareMail.h"

class QPlainTextEdit;
class QPushButton;

namespace halvorn {

class AlertPresenter;
class BrowserContext;
class System;
class XmlTagHighlighter;

// "Raw data": the system's current catalogue file from the data server, its tags highlighted,
// editable, and mailed to the catalogue's maintainers once it has loaded.
class RawDataController : public ViewController {
  Q_OBJECT

 public:
  enum Status { Loading = 0, Loaded = 1, Failed = 2 };

  explicit RawDataController(BrowserContext& context, QWidget* parent = nullptr);
  ~RawDataController() override;

  void setSystem(System& system);
  void infoButton();
  // Mails the text as it stands, as "<identifier>.xml"; nothing before the file has loaded.
  void submitButton();
  void setAlertPresenter(AlertPresenter* alerts) { alerts_ = alerts; }

  static QUrl rawDataUrl(const QString& dataServer, const std::string& identifier);
  // "<identifier>.xml" without path separators and "..", so that it names a file in the folder
  // it is written to and nowhere else.
  static QString attachmentFileName(const std::string& identifier);

  int status() const { return status_; }
  QPlainTextEdit* rawText() const { return rawText_; }
  QPushButton* infoPushButton() const { return infoButton_; }
  QPushButton* submitPushButton() const { return submitButton_; }
  XmlTagHighlighter* highlighter() const { return highlighter_; }
  const std::optional<MailMessage>& lastMail() const { return lastMail_; }
  const std::optional<MailResult>& lastMailResult() const { return lastMailResult_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void finish(const HttpResponse& response);
  void fail(const QString& reason);
  AlertPresenter& alerts();

  BrowserContext& context_;
  QPlainTextEdit* rawText_;
  QPushButton* infoButton_;
  QPushButton* submitButton_;
  XmlTagHighlighter* highlighter_;
  System* system_ = nullptr;
  int status_ = Loading;
  LatestDownload download_;
  AlertPresenter* alerts_ = nullptr;
  std::unique_ptr<AlertPresenter> ownAlerts_;
  std::optional<MailMessage> lastMail_;
  std::optional<MailResult> lastMailResult_;
};

}  // namespace halvorn
