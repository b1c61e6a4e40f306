#pragma once

#include <QString>
#include <QUrl>
#include <functional>
#include <optional>
#include <vector>

#include "toolkit/BlackTableViewController.h"
#include "toolkit/OptionDelegates.h"
#include "toolkit/ShareMail.h"

namespace halvorn {

class AlertPresenter;
class Folders;
class Logger;
class NumberFormat;
class PlanetManager;
class ScreenRegistry;
class Settings;

// The product's own addresses and version, fixed for a build.
struct AboutProduct {
  QString version = QStringLiteral("0.1.0");
  QString build = QStringLiteral("1");
  QUrl reviewPage{QStringLiteral("https://halvorn.app/review")};
  QString storeAddress = QStringLiteral("https://halvorn.app");
  QString feedbackAddress = QStringLiteral("feedback@halvorn.app");
  QString shortMessageHandle = QStringLiteral("@HalvornApp");
  QUrl shortMessagePage{QStringLiteral("https://twitter.com/HalvornApp")};
};

// What the About screen needs from the application.
struct AboutServices {
  const PlanetManager& store;
  Settings& settings;
  Logger& logger;
  AlertPresenter& alerts;
  MailComposer mail;
  // The application delegate's full catalogue load; the screen queues it after the current event.
  std::function<void()> loadPlanets;
  // Opens an address outside the application.
  std::function<void(const QUrl&)> openExternal;
  const Folders* bundle = nullptr;
  // The formatter that the error-bar switch steers; the shared one when null.
  NumberFormat* numberFormat = nullptr;
  AboutProduct product;
  // Pushes the Philips Hue setup screen; the row only logs while none is given.
  std::function<void()> openHueSetup;
  // Runs before the reset removes every setting, for what those settings kept switched on.
  std::function<void()> beforeReset;
};

// The About screen: the version and the size of the catalogue, links (review, recommendation,
// contact mail, the short-message account), the application's settings and the about text.
class PlanetAboutViewController : public BlackTableViewController, public ActionOptionDelegate {
  Q_OBJECT

 public:
  enum Section { VersionSection, LinksSection, OptionsSection, AboutSection };
  enum LinkRow { ReviewRow, RecommendRow, ContactRow, ShortMessageRow };
  static constexpr int kLinkRowHeight = 34;
  static constexpr int kOptionRowHeight = 40;
  static constexpr int kTextPixelSize = 15;

  explicit PlanetAboutViewController(AboutServices services, QWidget* parent = nullptr);
  ~PlanetAboutViewController() override;

  // The option cells in their display order.
  const std::vector<CellPtr>& options() const { return options_; }
  // The about text: the translation of "ABOUT_TEXT", or the built-in English text.
  static QString aboutText();
  // The height of the about row in a table of this width.
  static int aboutRowHeight(int tableWidth);

  // The mails of the links section.
  MailMessage recommendationMail() const;
  MailMessage contactMail() const;
  // Runs once a mail has been handed on or saved (tests wait for it).
  void setMailFinishedHook(std::function<void(const MailResult&)> hook) {
    mailFinished_ = std::move(hook);
  }

  // ActionOptionDelegate.
  void action(const QString& key) override;
  void accessoryButtonTappedForRow(IndexPath path);

  int numberOfSections() const override { return 4; }
  int numberOfRowsInSection(int section) const override;
  CellPtr cellForRowAtIndexPath(TableView& table, IndexPath path) override;
  int heightForRowAtIndexPath(IndexPath path) const override;
  QString titleForHeaderInSection(int section) const override;
  void willDisplayCell(TableViewCell& cell, IndexPath path) override;
  bool willSelectRowAtIndexPath(IndexPath path) override;
  void didSelectRowAtIndexPath(IndexPath path) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void sendMail(const MailMessage& message);
  void queueLoadPlanets();

  AboutServices services_;
  std::vector<CellPtr> options_;
  std::function<void(const MailResult&)> mailFinished_;
  int laidOutWidth_ = -1;
};

// Lets the main menu's "About" button open the screen; no screen opens while `services` has
// nothing to give (before the store exists).
void registerAboutScreen(ScreenRegistry& screens,
                         std::function<std::optional<AboutServices>()> services);

}  // namespace halvorn
