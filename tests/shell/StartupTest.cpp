/*
 * Drives a HalvornAppDelegate through launch, catalogue loads, update offers, the review prompt,
 * background and foreground, with settings, logging, network and alerts kept in memory. A test
 * writes the settings it needs, calls launch(), and ends the load itself with finishLoad(), so the
 * state between the two can be inspected. Offers enter through the fixture's store, which answers
 * to the delegate. Results are read from the open alerts, the banner, the request counts and the
 * recorded callbacks.
 */
#include <gmock/gmock.h>

#include <QApplication>

#include "FixtureStore.h"
#include "ShellFakes.h"
#include "catalogue/ListFilter.h"
#include "platform/MotionSource.h"
#include "platform/NotificationHub.h"
#include "shell/HalvornAppDelegate.h"
#include "shell/HalvornUrl.h"
#include "shell/HalvornWindow.h"
#include "shell/MainMenu.h"
#include "shell/PushRegistration.h"
#include "support/EventsUntil.h"
#include "support/MemoryEnvironment.h"

// Qt's own key simulation enters shortcuts through this; it is what a key press from the window
// system goes through first.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* receiver, ulong timestamp, int key,
                                               Qt::KeyboardModifiers modifiers, const QString& text,
                                               bool autoRepeat, ushort count);

namespace halvorn::test {
namespace {

// Banner texts are compared whole: the first stands while a load runs, the second while a download
// of the catalogue is under way.
const QString kFinding = "Finding planets in the Milky Way...";
const QString kDownloading =
    "Downloading the most recent halvorn data from the Tessary Catalogue...";

const char* const kStartupCatalogue = R"(<systems>
  <system><name>Gliese 581</name>
    <star><name>Gliese 581</name>
      <planet><name>Gliese 581 b</name><list>Confirmed planets</list>
        <lastupdate>12/01/01</lastupdate></planet>
    </star>
  </system>
</systems>
)";

class StartupTest : public testing::Test {
 protected:
  // The body of a destructor runs before the members go, so the store stops answering to the
  // delegate while the delegate still exists.
  ~StartupTest() override { catalogue.store.answerTo(nullptr); }

  // Returns with the first load asked for but not finished, so a test that needs the catalogue
  // must call finishLoad() next. The activation at the end adds one to "startups": a stored 4
  // reads 5 afterwards, and with nothing stored it reads 1.
  void launch() {
    ShellServices services{settings, logger, http, hub, catalogue.store, catalogue.startLoad()};
    services.makeAlerts = [this](QWidget*) {
      auto made = std::make_unique<FakeAlerts>();
      // The plain pointer is taken before ownership passes to the caller, so it is valid only
      // while that owner keeps the presenter.
      alerts = made.get();
      return made;
    };
    services.makeMotionSource = [] { return std::make_unique<ScriptedMotionSource>(); };
    // Addresses are recorded instead of opened, so a test starts no browser.
    services.openExternal = [this](const QUrl& url) { opened.push_back(url); };
    services.lightHeartbeat = [this](bool on) { heartbeat.push_back(on); };
    delegate = std::make_unique<HalvornAppDelegate>(services);
    // Connected before the launch calls, so that the delegate hears about the first load and about
    // offers made during it.
    catalogue.store.answerTo(delegate.get());
    // The list is the one screen this fixture registers, which is why its address tests use
    // "/all".
    delegate->screens().registerScreen(Screen::PlanetList, [](const ScreenRequest& request) {
      return new RecordedScreen("list", request.title, nullptr);
    });
    delegate->applicationDidFinishLaunching();
    delegate->applicationDidBecomeActive();
  }
  QString banner() const { return delegate->mainMenu()->latestMessage(); }
  // Runs the load the delegate asked for, which ends as the store's loading thread ends it.
  void finishLoad() { ASSERT_TRUE(catalogue.runAskedLoad()) << "no load was asked for"; }
  // What the store asked of the data server: update checks and downloads of the main catalogue.
  int checks() const { return catalogue.network().timesAsked("databases.xml"); }
  // Counts requests sent, not downloads completed: it rises before the test supplies a response.
  int downloads() const { return catalogue.network().timesAsked("systems.xml.gz"); }

  // Declaration order matters here. The store is built from the settings, so they come first, and
  // the delegate comes last so that it is destroyed before the services it was built with.
  MemorySettings settings;
  MemoryLogger logger;
  OfflineHttpClient http;
  NotificationHub hub;
  // Outlives the delegate, as the application's store does.
  FixtureStore catalogue{kStartupCatalogue, settings};
  // Null until makeAlerts has been called, so use it only after launch().
  FakeAlerts* alerts = nullptr;
  std::vector<QUrl> opened;
  // One entry per call, in order: false when the application leaves the foreground, true when it
  // returns with "hueEnabled" set.
  std::vector<bool> heartbeat;
  std::unique_ptr<HalvornAppDelegate> delegate;
};

// With no count stored, launch() takes "startups" to 1 and an update is fetched without a
// question. The offer arrives during the load, so it is first held as pending and acted on when
// the load ends.
TEST_F(StartupTest, FirstStartDownloadsWithoutAskingAndAsksTheNextTime) {
  launch();
  EXPECT_TRUE(delegate->firstStartup());
  EXPECT_EQ(settings.integerForKey("startups"), 1);
  EXPECT_EQ(catalogue.loadsAsked, 1);
  EXPECT_EQ(checks(), 1);
  EXPECT_EQ(banner(), kFinding);

  catalogue.offerUpdate(812);  // the check answers while the first load runs
  EXPECT_EQ(downloads(), 0);
  EXPECT_TRUE(delegate->updateIsPending());

  finishLoad();
  EXPECT_EQ(downloads(), 1);
  EXPECT_EQ(alerts->open(), nullptr);
  EXPECT_EQ(banner(), kDownloading);

  // The download is stored: the store asks for a reload, and a later offer in this run asks.
  catalogue.network().succeed("systems.xml.gz", catalogue.compressedCatalogue());
  // The request for the reload may come through the event loop, so the test waits for it; the
  // count goes from 1 to 2.
  ASSERT_TRUE(eventsUntil([this] { return catalogue.loadsAsked == 2; }));
  finishLoad();
  EXPECT_EQ(banner(), "");
  catalogue.offerUpdate(64);
  ASSERT_NE(alerts->open(), nullptr);
  EXPECT_EQ(alerts->top().title, "A database update is available.");
  EXPECT_EQ(alerts->top().message,
            "The size of this update is 64 kB. Do you want to download the update now?");
  EXPECT_EQ(alerts->top().cancelButton, "Later");
  EXPECT_EQ(alerts->top().otherButtons, QStringList{"Download"});
  // Button 0 is the cancel button and the others count from 1, so 1 is "Download" and takes the
  // request count from 1 to 2.
  alerts->answer(1);
  EXPECT_EQ(downloads(), 2);
  EXPECT_FALSE(delegate->updateAlertShown());
}

// The stored 4 makes this a later start, so an offer leads to a question until "autodownload" is
// set.
TEST_F(StartupTest, LaterStartsAskUnlessDownloadsAreAutomatic) {
  settings.setInteger("startups", 4);
  launch();
  EXPECT_FALSE(delegate->firstStartup());
  catalogue.offerUpdate(100);
  EXPECT_EQ(alerts->open(), nullptr);  // held until the load has ended
  finishLoad();
  ASSERT_NE(alerts->open(), nullptr);
  EXPECT_EQ(banner(), "");
  alerts->answer(0);  // "Later"
  EXPECT_EQ(downloads(), 0);

  // A second offer replaces an earlier alert instead of stacking a second one.
  catalogue.offerUpdate(100);
  catalogue.offerUpdate(120);
  // FakeAlerts drops an entry only when it is dismissed or answered, so a count of 1 shows that
  // the 100 kB alert was closed and not merely covered.
  EXPECT_EQ(alerts->shown.size(), 1u);
  EXPECT_THAT(alerts->top().message.toStdString(), testing::HasSubstr("120 kB"));
  alerts->answer(0);

  // The setting is looked at when an offer arrives, so switching it on in the middle of a run
  // already affects the next offer.
  settings.setBool("autodownload", true);
  catalogue.offerUpdate(100);
  EXPECT_EQ(downloads(), 1);
  EXPECT_EQ(alerts->open(), nullptr);
  EXPECT_EQ(banner(), kDownloading);
}

// The startup load is over here, so what holds the offer back is a load in progress and not the
// launch itself.
TEST_F(StartupTest, AnOfferDuringAReloadWaitsForItsEnd) {
  settings.setInteger("startups", 4);
  launch();
  finishLoad();
  delegate->loadPlanets();  // e.g. the About screen's reload
  catalogue.offerUpdate(10);
  EXPECT_EQ(alerts->open(), nullptr);
  finishLoad();
  EXPECT_NE(alerts->open(), nullptr);
}

// noUpdateAvailable() is where the prompt is decided, so the loop sets each count by hand and
// calls it directly instead of restarting. Counting on to 75 shows that no other count in that
// range prompts.
TEST_F(StartupTest, ReviewPromptAtTheTenthFortiethAndSeventiethActivation) {
  settings.setInteger("startups", 4);
  launch();
  finishLoad();
  std::vector<long> promptedAt;
  for (long activation = 1; activation <= 75; ++activation) {
    settings.setInteger("startups", activation);
    // Cleared in each round, because an answered prompt sets it to 1 and would silence the counts
    // that follow.
    settings.setInteger("wrotereview", 0);
    delegate->noUpdateAvailable();
    if (delegate->reviewAlertShown()) {
      promptedAt.push_back(activation);
      EXPECT_EQ(alerts->top().title, "Thank you ...");
      EXPECT_EQ(alerts->top().otherButtons, QStringList{"Write review"});
      alerts->answer(0);
    }
  }
  EXPECT_EQ(promptedAt, (std::vector<long>{10, 40, 70}));

  // After an answer it never comes back.
  qputenv("HALVORN_REVIEW_URL", "https://127.0.0.1/review");
  settings.setInteger("wrotereview", 0);
  settings.setInteger("startups", 40);
  delegate->noUpdateAvailable();
  alerts->answer(1);
  // The address has been used by now. Left set, the variable would carry over into later tests of
  // the same process.
  qunsetenv("HALVORN_REVIEW_URL");
  EXPECT_EQ(opened, std::vector<QUrl>{QUrl("https://127.0.0.1/review")});
  EXPECT_EQ(settings.integerForKey("wrotereview"), 1);
  // 70 did prompt in the loop above, so the silence here comes from "wrotereview" alone.
  settings.setInteger("startups", 70);
  delegate->noUpdateAvailable();
  EXPECT_FALSE(delegate->reviewAlertShown());
}

TEST_F(StartupTest, GoingToTheBackgroundAnswersOpenAlerts) {
  settings.setInteger("startups", 9);
  launch();
  finishLoad();
  settings.setInteger("startups", 10);
  delegate->noUpdateAvailable();
  catalogue.offerUpdate(50);
  // The review prompt and the update offer do not replace each other, so both are open when the
  // application leaves the foreground.
  ASSERT_EQ(alerts->shown.size(), 2u);
  delegate->applicationDidEnterBackground();
  EXPECT_TRUE(alerts->shown.empty());
  EXPECT_EQ(downloads(), 0);  // the offer counts as "Later"
  // Being closed by the move to the background counts as an answer, so the review prompt is spent
  // as well.
  EXPECT_EQ(settings.integerForKey("wrotereview"), 1);
  EXPECT_EQ(heartbeat, std::vector<bool>{false});
  // The heartbeat went off although this setting was not yet stored; it is set now so that the
  // return switches the heartbeat on.
  settings.setBool("hueEnabled", true);
  delegate->applicationWillEnterForeground();
  EXPECT_EQ(heartbeat, (std::vector<bool>{false, true}));
}

// A second loadPlanets() during a load is remembered and not started, so the count stays at 1 and
// becomes 2 when the first load ends. The offer waits behind both loads and then downloads without
// a question, as this is a first start.
TEST_F(StartupTest, LoadsNeverOverlap) {
  launch();
  delegate->loadPlanets();
  EXPECT_EQ(catalogue.loadsAsked, 1);
  catalogue.offerUpdate(10);
  finishLoad();
  // The queued reload starts once the first one has ended; the offer waits for its end as well.
  EXPECT_EQ(catalogue.loadsAsked, 2);
  EXPECT_EQ(downloads(), 0);
  EXPECT_EQ(banner(), kFinding);
  finishLoad();
  EXPECT_EQ(downloads(), 1);
}

// The address is accepted at once but opened later: the depth stays 1, the root alone, until the
// load ends and the list makes it 2.
TEST_F(StartupTest, AddressDuringALoadOpensAfterIt) {
  launch();
  EXPECT_TRUE(delegate->openUrl("halvorn://Gliese%20581/all"));
  EXPECT_EQ(delegate->rootController().depth(), 1);
  finishLoad();
  EXPECT_EQ(delegate->rootController().depth(), 2);
  EXPECT_EQ(filterText, "Gliese 581");
  // An address naming nothing leaves the list where it is and says so.
  EXPECT_FALSE(delegate->openUrl("halvorn://Nowhere/all"));
  EXPECT_EQ(delegate->rootController().depth(), 2);
  ASSERT_NE(alerts->open(), nullptr);
  EXPECT_EQ(alerts->top().title, "No such object");
}

// An address beyond the length limit is refused at once, during a load and after it, with the line
// a second start's refused address gets too.
TEST_F(StartupTest, AnAddressBeyondTheLengthLimitIsRefused) {
  const QString tooLong = "halvorn://" + QString(kMaxAddressBytes, 'G') + "/all";
  // The fixed part is 27 bytes long, up to and including the question mark, so the padding brings
  // the whole to exactly the limit.
  const QString longest = "halvorn://Gliese%20581/all?" + QString(kMaxAddressBytes - 27, 'x');
  ASSERT_EQ(longest.toUtf8().size(), kMaxAddressBytes);
  launch();
  EXPECT_FALSE(delegate->openUrl(tooLong)) << "not kept for the end of the load";
  EXPECT_TRUE(logger.contains(addressTooLongMessage()));
  EXPECT_TRUE(delegate->openUrl(longest));
  finishLoad();
  EXPECT_EQ(delegate->rootController().depth(), 2) << "the longest address allowed opens";
  // Taking the count first shows that the refusal adds exactly one line, and not just that such a
  // line exists from the earlier refusal.
  const std::size_t logged = logger.messages().size();
  EXPECT_FALSE(delegate->openUrl(tooLong));
  EXPECT_EQ(logger.messages().size(), logged + 1);
  EXPECT_EQ(logger.messages().back(), addressTooLongMessage());
  EXPECT_EQ(delegate->rootController().depth(), 2) << "nothing was opened";
  // Non-ASCII text counts in bytes: 30,000 characters of three bytes each are too long.
  EXPECT_TRUE(isAddressTooLong("halvorn://" + QString(30000, QChar(0x20AC))));
  // This comes to 10 + 20,000 × 3 = 60,010 bytes and fits, while the text above comes to 90,010.
  EXPECT_FALSE(isAddressTooLong("halvorn://" + QString(20000, QChar(0x20AC))));
}

TEST_F(StartupTest, FailuresOfTheUpdatePath) {
  settings.setInteger("startups", 4);
  launch();
  finishLoad();
  catalogue.offerUpdate(10);
  alerts->answer(1);
  ASSERT_EQ(banner(), kDownloading);
  // The error response has a body too, so having data is not enough to count as a successful
  // download.
  catalogue.network().answer("systems.xml.gz", HttpResponse{500, "<html>error</html>", {}});
  EXPECT_EQ(banner(), "");
  ASSERT_NE(alerts->open(), nullptr);
  EXPECT_TRUE(alerts->top().actionSheet);
  EXPECT_EQ(alerts->top().cancelButton, "Try again later");
  EXPECT_THAT(alerts->top().title.toStdString(), testing::StartsWith("Download failed."));
  alerts->answer(0);

  // An update index that cannot be had.
  catalogue.store.checkForUpdates();
  // Status 0 with an error text is a request that got no HTTP reply. The failed check is logged
  // and leaves no update pending.
  catalogue.network().answer("databases.xml", HttpResponse{0, {}, "Connection refused"});
  EXPECT_TRUE(logger.contains("No stats data available."));
  EXPECT_FALSE(delegate->updateIsPending());
}

TEST_F(StartupTest, PushRegistrationFailsOnADesktopAndTheMenuSaysSo) {
  settings.setInteger("startups", 4);
  launch();
  finishLoad();
  delegate->noUpdateAvailable();
  // Events run before the log and the label are read, so a failure delivered through the event
  // loop has arrived.
  QCoreApplication::processEvents();
  EXPECT_TRUE(logger.contains("Cannot register for push notifications. Error:"));
  EXPECT_EQ(delegate->mainMenu()->pushLabel()->text(), "Push notifications disabled");
}

TEST(PushRegistrationTest, RegistrationAddress) {
  // Each byte of the token becomes two upper-case hexadecimal digits, so 0x0a gives "0A", and the
  // slash ending the base address is not doubled.
  EXPECT_EQ(deviceRegistrationUrl("http://127.0.0.1:8080/", QByteArray("\x0a\xff", 2), 4312),
            "http://127.0.0.1:8080/iphone/5.0/registerdevice.php?id=0AFF&numplanets=4312");
  // Without a base address there is nothing to register with, and the result is empty.
  EXPECT_EQ(deviceRegistrationUrl("", QByteArray("\x01", 1), 1), "");
}

// The count goes from 4 to 5 at launch and to 6 on the restore, which also sends a second update
// check. Focus changes and maximising leave it at 6.
TEST_F(StartupTest, RestoringTheMinimisedWindowIsAnActivationAndFocusIsNot) {
  settings.setInteger("startups", 4);
  launch();
  finishLoad();
  EXPECT_EQ(settings.integerForKey("startups"), 5);
  HalvornWindow* window = delegate->window();
  window->setWindowState(Qt::WindowMinimized);
  EXPECT_EQ(heartbeat, std::vector<bool>{false});
  window->setWindowState(Qt::WindowNoState);
  EXPECT_EQ(settings.integerForKey("startups"), 6);
  EXPECT_EQ(checks(), 2);

  // The events are sent directly, so the result does not depend on a window system moving the
  // focus.
  QEvent focusOut(QEvent::WindowDeactivate);
  QApplication::sendEvent(window, &focusOut);
  QEvent focusIn(QEvent::WindowActivate);
  QApplication::sendEvent(window, &focusIn);
  window->setWindowState(Qt::WindowMaximized);
  EXPECT_EQ(settings.integerForKey("startups"), 6);
}

TEST_F(StartupTest, TheShortcutShakesOncePerPress) {
  launch();
  int shakes = 0;
  QObject* sender = nullptr;
  hub.addObserver("shake", nullptr, [&](const Notification& n) {
    ++shakes;
    sender = n.object;
  });
  HalvornWindow* window = delegate->window();
  // Qt matches a window's shortcuts only while that window is active, so this must come before the
  // first press.
  QApplication::setActiveWindow(window);
  const auto press = [&](bool autoRepeat) {
    return qt_sendShortcutOverrideEvent(
        window, 0, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier, "K", autoRepeat, 1);
  };
  EXPECT_TRUE(press(false));
  // The return value is left unchecked; what counts is that the repeat adds no shake.
  press(true);  // holding the keys
  EXPECT_EQ(shakes, 1);
  EXPECT_EQ(sender, window);
  EXPECT_TRUE(press(false));
  EXPECT_EQ(shakes, 2);
}

TEST_F(StartupTest, OneSharedMotionManager) {
  launch();
  MotionSource& motion = delegate->getSharedMotionManager();
  // The factory in launch() makes a new source on each call, so equal addresses show that it was
  // not asked again.
  EXPECT_EQ(&motion, &delegate->getSharedMotionManager());
  EXPECT_DOUBLE_EQ(motion.deviceMotionUpdateInterval(), 1.0 / 60.0);
  EXPECT_TRUE(motion.showsDeviceMovementDisplay());
  // The menu starts the gyro from the event loop once the first catalogue shows, when its
  // backdrop first reads the tilt.
  QCoreApplication::processEvents();
  // Running the events alone is not enough: the gyro stays off because no catalogue has been
  // loaded yet.
  EXPECT_FALSE(motion.isGyroActive());
  finishLoad();
  EXPECT_TRUE(eventsUntil([&] { return motion.isGyroActive(); }));
}

}  // namespace
}  // namespace halvorn::test
