#pragma once

#include <QPointer>
#include <memory>
#include <optional>

#include "browser/pictures/LatestDownload.h"
#include "catalogue/SystemMetaData.h"
#include "toolkit/BlackTableViewController.h"
#include "toolkit/ShareMail.h"

namespace halvorn {

class AlertPresenter;
class BrowserContext;
class System;

// "Contributors and bibliography": the system's metadata file from the data server, listing who
// contributed to its catalogue entry (a tap writes them a mail) and the bibliography links (a tap
// opens an http or https link in the desktop's browser).
class MetaDataTableViewController : public BlackTableViewController {
  Q_OBJECT

 public:
  enum Status { Loading = 0, Loaded = 1, Failed = 2 };
  static constexpr int kRowHeight = 50;
  static constexpr int kPopoverWidth = 520;
  static constexpr int kPopoverMaximumHeight = 1100;

  explicit MetaDataTableViewController(BrowserContext& context, QWidget* parent = nullptr);
  ~MetaDataTableViewController() override;

  // Starts the download of the system's metadata; a download still running for an earlier
  // system is dropped.
  void setSystem(System& system);
  // The alerts go here instead of message boxes over this screen (tests).
  void setAlertPresenter(AlertPresenter* alerts) { alerts_ = alerts; }

  static QUrl metadataUrl(const QString& dataServer, const std::string& identifier);

  int status() const { return status_; }
  const std::vector<MetaData>& contributors() const { return contributors_; }
  const std::vector<MetaData>& links() const { return links_; }
  // The last mail handed on, and how it went.
  const std::optional<MailMessage>& lastMail() const { return lastMail_; }
  const std::optional<MailResult>& lastMailResult() const { return lastMailResult_; }

  int numberOfSections() const override;
  int numberOfRowsInSection(int section) const override;
  QString titleForHeaderInSection(int section) const override;
  CellPtr cellForRowAtIndexPath(TableView& table, IndexPath path) override;
  int heightForRowAtIndexPath(IndexPath) const override { return kRowHeight; }
  void willDisplayCell(TableViewCell& cell, IndexPath path) override;
  void didSelectRowAtIndexPath(IndexPath path) override;
  QSize preferredContentSize() const override;

 private:
  void finish(const HttpResponse& response);
  void fail(const QString& reason);
  void reload();
  void writeTo(const MetaData& contributor);
  AlertPresenter& alerts();

  BrowserContext& context_;
  System* system_ = nullptr;
  int status_ = Loading;
  std::vector<MetaData> contributors_;
  std::vector<MetaData> links_;
  LatestDownload download_;
  AlertPresenter* alerts_ = nullptr;
  std::unique_ptr<AlertPresenter> ownAlerts_;
  std::optional<MailMessage> lastMail_;
  std::optional<MailResult> lastMailResult_;
};

}  // namespace halvorn
