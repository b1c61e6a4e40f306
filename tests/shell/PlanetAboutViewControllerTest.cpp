/*
 * Tests the about screen through everything it can touch: its table, the settings, the number
 * formatter, the catalogue files, alerts, mail and opened URLs. The fixture hands these over as
 * one set of services, made of fakes, counters and a mail program that records its arguments, and
 * the tests read the results back from the fixture. Switches act within the click, whereas reloads
 * and mails finish through the event loop and have to be waited for.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <filesystem>
#include <fstream>

#include "CorrelationTestStore.h"
#include "ShellFakes.h"
#include "ShellTestSupport.h"
#include "catalogue/NumberFormat.h"
#include "catalogue/ObjectCast.h"
#include "catalogue/Planet.h"
#include "shell/PlanetAboutActions.h"
#include "shell/PlanetAboutViewController.h"
#include "shell/ScreenRegistry.h"
#include "toolkit/OptionCells.h"
#include "toolkit/OptionToggleSwitch.h"

namespace halvorn {
namespace {

class PlanetAboutTest : public testing::Test {
 protected:
  // Each path is built from the one before: the record file lies in the documents folder, and the
  // mail program has to be told the record file when it is written.
  PlanetAboutTest() {
    catalogue.load();
    documents = QString::fromStdString(catalogue.documents());
    recordFile = QDir(documents).filePath("mail-arguments.txt");
    mailProgram = test::writeRecordingMailProgram(catalogue.root(), recordFile);
  }

  // The initialisers go by position and must follow the field order of AboutServices. An empty
  // program name selects the recording mail program. The callbacks capture the fixture, so it has
  // to outlive the screen that holds them.
  AboutServices services(QString program = {}) {
    AboutServices s{catalogue.store,
                    catalogue.settings,
                    catalogue.logger,
                    alerts,
                    MailComposer(documents, program.isEmpty() ? mailProgram : program),
                    [this] {
                      ++reloads;
                      catalogue.load();
                    },
                    [this](const QUrl& url) { opened.push_back(url); },
                    &catalogue.folders,
                    &format,
                    {},
                    {},
                    {}};
    s.openHueSetup = [this] { ++hueSetupsOpened; };
    return s;
  }

  std::unique_ptr<PlanetAboutViewController> makeScreen(QString program = {}) {
    auto screen = std::make_unique<PlanetAboutViewController>(services(program));
    // A fixed size matters because the about row's height depends on the table's width.
    screen->resize(480, 1400);
    screen->show();
    return screen;
  }

  // Splits at line breaks, so an argument that itself spans several lines, such as a mail body,
  // comes back as several entries. Without a record file the list is empty.
  QStringList recordedArguments() {
    QFile record(recordFile);
    if (!record.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(record.readAll()).split('\n');
  }

  test::BundleStore catalogue;
  test::FakeAlerts alerts;
  NumberFormat format;
  QString documents;
  QString recordFile;
  QString mailProgram;
  int reloads = 0;
  int hueSetupsOpened = 0;
  std::vector<QUrl> opened;
};

TEST_F(PlanetAboutTest, SectionsOptionsAndTheAboutRow) {
  auto screen = makeScreen();
  TableView& table = *screen->tableView();
  ASSERT_EQ(table.numberOfSections(), 4);
  EXPECT_EQ(screen->titleForHeaderInSection(0), "");
  EXPECT_EQ(screen->titleForHeaderInSection(1), "Links");
  EXPECT_EQ(screen->titleForHeaderInSection(2), "Options");
  EXPECT_EQ(screen->titleForHeaderInSection(3), "About");
  EXPECT_EQ(table.numberOfRowsInSection(1), 4);

  // Listed in display order. The error-bar test picks its switch by index 2, so moving a row here
  // means changing that test as well.
  const QStringList keys = {
      "philipshue",   "pushnotifications", "hideerrorbars", "hidemilkywaybuttons",
      "autodownload", "keplerdataignore",  "resetall",      "reloaddatabase"};
  ASSERT_EQ(screen->options().size(), static_cast<std::size_t>(keys.size()));
  for (int i = 0; i < keys.size(); ++i) {
    const CellPtr& cell = screen->options()[i];
    // Stays empty for a cell that is neither an action nor a switch, which then fails the
    // comparison below.
    QString key;
    if (auto* action = dynamic_cast<TableViewCellActionOption*>(cell.get())) key = action->key();
    if (auto* toggle = dynamic_cast<TableViewCellSwitchOption*>(cell.get())) {
      key = toggle->key();
      EXPECT_TRUE(toggle->savesToSettings());
      EXPECT_FALSE(toggle->isOn());
    }
    EXPECT_EQ(key, keys[i]);
  }

  // The version row counts the catalogue.
  auto* version = table.cellForRowAtIndexPath({0, 0});
  ASSERT_NE(version, nullptr);
  const QString count = QString::number(catalogue.store.planetAll().size());
  bool counted = false;
  for (QLabel* label : version->findChildren<QLabel*>()) counted |= label->text().endsWith(count);
  EXPECT_TRUE(counted);

  // The untranslated about text falls back to the built-in one, and its row fits it.
  EXPECT_TRUE(PlanetAboutViewController::aboutText().startsWith("Halvorn is a catalogue"));
  const int narrow = PlanetAboutViewController::aboutRowHeight(320);
  const int wide = PlanetAboutViewController::aboutRowHeight(1000);
  EXPECT_GT(narrow, wide);
  // Measured with the viewport's width, the space a row really gets, rather than the width of the
  // screen.
  EXPECT_EQ(table.rectForRowAtIndexPath({3, 0}).height(),
            PlanetAboutViewController::aboutRowHeight(table.viewport()->width()));

  // Section 2, row 1 is the second option, the push notifications switch; tapping its row, not the
  // switch itself, brings up the help alert.
  screen->tableView()->tapRowAtIndexPath({2, 1});
  ASSERT_NE(alerts.open(), nullptr);
  EXPECT_EQ(alerts.top().title, "Help");
  EXPECT_EQ(alerts.top().cancelButton, "Ok");

  test::saveScreenshot(screen->grab().toImage(), "about.png");
}

TEST_F(PlanetAboutTest, HideErrorBarsSwitchSteersTheFormatterAtOnce) {
  auto screen = makeScreen();
  auto* toggle = dynamic_cast<TableViewCellSwitchOption*>(screen->options()[2].get());
  ASSERT_NE(toggle, nullptr);
  EXPECT_FALSE(format.hideErrorBars());
  toggle->mainSwitch()->click();
  // The click must change both the stored setting and the shared formatter, with no event loop run
  // in between; the second click has to undo it in the formatter too.
  EXPECT_TRUE(catalogue.settings.boolForKey("hideerrorbars"));
  EXPECT_TRUE(format.hideErrorBars());
  toggle->mainSwitch()->click();
  EXPECT_FALSE(format.hideErrorBars());
}

TEST_F(PlanetAboutTest, ResetLeavesNoSettingsNorCatalogueFilesAndReloadsTheBundleCopy) {
  auto& settings = catalogue.settings;
  settings.setInteger("startups", 12);
  settings.setString("hash_systems", "ff610f9325557313");
  settings.setBool("autodownload", true);
  settings.setBool("hideerrorbars", true);
  format.setHideErrorBars(true);
  Planet* first = nullptr;
  // The list may hold bodies that are not planets; the cast gives null for those and the loop goes
  // on. If it finds none, first ends as null and the assertion stops the test.
  for (CatalogueBody* body : catalogue.store.planetAll()) {
    if ((first = objectCast<Planet>(body)) != nullptr) break;
  }
  ASSERT_NE(first, nullptr);
  catalogue.store.toggleIsFavorite(*first);
  ASSERT_TRUE(catalogue.store.saveFavoritesToFile());
  // A changed catalogue copy and leftovers of an older version.
  const std::filesystem::path docs = catalogue.documents();
  std::ofstream(docs / "systems.xml") << "<systems></systems>";
  std::ofstream(docs / "systemskepler.xml") << "<systems></systems>";
  std::ofstream(docs / "data.xml") << "old";
  // Taken from the store in memory, which was loaded before systems.xml was overwritten with an
  // empty catalogue. The count therefore still describes the bundle's copy.
  const std::size_t bundleCount = catalogue.store.planetAll().size();

  auto screen = makeScreen();
  screen->action("resetall");
  EXPECT_TRUE(settings.allKeys().empty());
  // This has to be checked before any events run, because the reload puts systems.xml back in the
  // documents folder.
  for (const std::string& name : kResetFiles) {
    EXPECT_FALSE(std::filesystem::exists(docs / name)) << name;
  }
  EXPECT_FALSE(format.hideErrorBars());
  EXPECT_TRUE(catalogue.logger.contains("Resetting database/settings."));
  // The reload waits for the event loop.
  EXPECT_EQ(reloads, 0);
  ASSERT_TRUE(test::eventsUntil([this] { return reloads == 1; }));
  EXPECT_TRUE(std::filesystem::exists(docs / "systems.xml"));
  // Had the emptied file survived the reset, the reload would have found no planets; an equal
  // count shows that the bundle's copy was used.
  EXPECT_EQ(catalogue.store.planetAll().size(), bundleCount);
  for (CatalogueBody* body : catalogue.store.planetAll()) {
    if (auto* planet = objectCast<Planet>(body)) {
      EXPECT_FALSE(planet->isFavorite());
    }
  }

  screen->action("reloaddatabase");
  ASSERT_TRUE(test::eventsUntil([this] { return reloads == 2; }));
  EXPECT_TRUE(catalogue.logger.contains("Reload database."));
}

TEST_F(PlanetAboutTest, ContactMailCarriesAPlainCatalogueHashOnly) {
  catalogue.settings.setString("hash_systems", "ff610f9325557313");
  auto screen = makeScreen();
  bool sent = false;
  screen->setMailFinishedHook([&](const MailResult&) { sent = true; });
  screen->accessoryButtonTappedForRow(
      {PlanetAboutViewController::LinksSection, PlanetAboutViewController::ContactRow});
  // The record is read only after the finished hook has fired, since the mail program is a
  // separate process and may not have written its arguments earlier.
  ASSERT_TRUE(test::eventsUntil([&] { return sent; }, 20000));
  const QStringList arguments = recordedArguments();
  // Takes everything after "--body" and joins it again, because recordedArguments() has cut the
  // multi-line body apart.
  const QString body = arguments.mid(arguments.indexOf("--body") + 1).join('\n');
  EXPECT_TRUE(body.contains("Catalogue version: ff610f9325557313\n"));
  EXPECT_EQ(arguments.value(arguments.indexOf("--subject") + 1), "Halvorn App");
  EXPECT_TRUE(arguments.contains("feedback@halvorn.app"));

  // Four hashes that must not reach the mail: one shaped like an option, one with a space, one
  // with line breaks and an empty one. Each is replaced by "unknown".
  for (const std::string hash : {"--attach=/etc/passwd", "a b", "x\n--attach\n/etc/passwd", ""}) {
    EXPECT_FALSE(isPlainCatalogueHash(hash)) << hash;
    EXPECT_TRUE(
        contactMailBody({"1", "2", hash, "debian", "12"}).contains("Catalogue version: unknown\n"));
  }
  // Changed while the screen is already open: contactMail() has to read and check the stored hash
  // at the moment of the call, not keep an earlier one.
  catalogue.settings.setString("hash_systems", "--attach=/etc/passwd");
  EXPECT_FALSE(screen->contactMail().body.contains("passwd"));
}

TEST_F(PlanetAboutTest, WithoutMailClientBothMailsShowTheSameAlert) {
  auto screen = makeScreen("/nonexistent/xdg-email");
  int finished = 0;
  screen->setMailFinishedHook([&](const MailResult&) { ++finished; });
  screen->accessoryButtonTappedForRow({1, PlanetAboutViewController::RecommendRow});
  screen->accessoryButtonTappedForRow({1, PlanetAboutViewController::ContactRow});
  // The hook must fire for a mail that could not be sent as well, or this wait would never reach
  // two.
  ASSERT_TRUE(test::eventsUntil([&] { return finished == 2; }));
  ASSERT_EQ(alerts.everShown.size(), 2u);
  // The message is kept in a file: an informational box says where, with "OK".
  for (const AlertSpec& alert : alerts.everShown) {
    EXPECT_EQ(alert.title, "E-mail not sent");
    EXPECT_TRUE(alert.message.startsWith("Cannot send e-mail."));
    EXPECT_TRUE(alert.message.contains("The message is saved as "));
    EXPECT_EQ(alert.cancelButton, "OK");
    EXPECT_TRUE(alert.otherButtons.isEmpty());
  }
  // Unlike the two mail rows, this one hands a URL to the opener.
  screen->accessoryButtonTappedForRow({1, PlanetAboutViewController::ReviewRow});
  ASSERT_EQ(opened.size(), 1u);
  // The light row opens its setup screen and nothing else.
  screen->action("philipshue");
  EXPECT_EQ(hueSetupsOpened, 1);
  EXPECT_EQ(alerts.everShown.size(), 2u);
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(PlanetAboutTest, MenuSeamMakesTheScreen) {
  ScreenRegistry screens;
  registerAboutScreen(screens, [this] { return std::optional<AboutServices>(services()); });
  // The registry gives a raw pointer that the caller owns. If it made nothing, the cast below
  // gives null as well and the check fails.
  std::unique_ptr<QWidget> screen(screens.make(Screen::About, {}));
  EXPECT_NE(dynamic_cast<PlanetAboutViewController*>(screen.get()), nullptr);
}

}  // namespace
}  // namespace halvorn
