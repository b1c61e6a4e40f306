#include "shell/HalvornAppDelegate.h"

#include <QDesktopServices>
#include <QTimer>
#include <QUrl>

#include "catalogue/Environment.h"
#include "catalogue/ObjectCast.h"
#include "catalogue/Planet.h"
#include "catalogue/PlanetManager.h"
#include "catalogue/Star.h"
#include "catalogue/System.h"
#include "platform/MotionSourceFactory.h"
#include "platform/NotificationHub.h"
#include "platform/QtStringTable.h"
#include "platform/hue/HueLibrary.h"
#include "shell/HalvornUrl.h"
#include "shell/HalvornWindow.h"
#include "shell/MainMenu.h"
#include "shell/PlanetHueController.h"
#include "shell/PlanetHueSetupViewController.h"
#include "shell/PushRegistration.h"
#include "shell/UrlRouter.h"
#include "shell/WindowGeometry.h"
#include "toolkit/Alerts.h"
#include "toolkit/MessageBoxAlerts.h"
#include "toolkit/NavigationStack.h"
#include "toolkit/OutsideLinks.h"

namespace halvorn {
namespace {
constexpr const char* kDefaultTable = "Localizable";
constexpr int kReviewEvery = 30;
constexpr int kReviewAt = 10;
constexpr std::chrono::seconds kRegistrationTimeout{60};
// The tablet's landscape screen, and the phone's (its larger model) with room for the title.
constexpr QSize kPreferredWindowSize{1024, 768};
constexpr QSize kMinimumWindowSize{568, 400};
}  // namespace

HalvornAppDelegate::HalvornAppDelegate(ShellServices services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {
  if (!services_.lightHeartbeat) {
    services_.lightHeartbeat = [this](bool on) {
      if (!hue_) return;
      if (on) {
        hue_->enableLocalHeartbeat();
      } else {
        hue_->disableLocalHeartbeat();
      }
    };
  }
}

HalvornAppDelegate::~HalvornAppDelegate() {
  // A quit that closed no window (the end of a session) still keeps where the window was.
  if (QWidget* window = window_; window != nullptr && window->isVisible()) {
    WindowGeometry::save(*window, services_.settings);
  }
  hue_.reset();
  // The window owns the menu and the screens; they go before the store they read.
  router_.reset();
  alerts_.reset();
  delete window_;
}

void HalvornAppDelegate::applicationDidFinishLaunching() {
  firstStartup_ = services_.settings.integerForKey("startups") == 0;
  downloadedFirstDatabase_ = false;
  updateAvailable_ = false;
  isLoadingPlanets_ = true;

  window_ = new HalvornWindow(services_.notifications);
  window_->setWindowTitle(localized(kDefaultTable, "Halvorn"));
  mainMenu_ = new MainMenu(nullptr, screens_, services_.idiom, services_.bundle);
  if (services_.makeMenuBackdrop) services_.makeMenuBackdrop(*mainMenu_);
  mainMenu_->setHooks({
      [this] { registerForRemoteNotifications(); },
      [this] { return remoteNotificationsEnabled(); },
      // A desktop application has no icon badge that notifications could have set.
      [] { return 0; },
      // Once the first catalogue shows, when the backdrop first reads the tilt: finding the
      // machine's sensors loads their plugins and asks the system bus, which would otherwise
      // hold up the menu's first frames and its counts.
      [this] { afterFirstCatalogue([this] { getSharedMotionManager().startGyroUpdates(this); }); },
  });
  // The root's first appearance happens here, with its hooks in place.
  navigation_ = new NavigationController(mainMenu_);
  window_->setRootWidget(navigation_);
  connect(window_, &HalvornWindow::enteredBackground, this,
          &HalvornAppDelegate::applicationDidEnterBackground);
  connect(window_, &HalvornWindow::willEnterForeground, this,
          &HalvornAppDelegate::applicationWillEnterForeground);
  connect(window_, &HalvornWindow::becameActive, this,
          &HalvornAppDelegate::applicationDidBecomeActive);
  connect(window_, &HalvornWindow::backRequested, this, &HalvornAppDelegate::goBack);
  connect(window_, &HalvornWindow::findRequested, this, &HalvornAppDelegate::focusSearchField);
  alerts_ = services_.makeAlerts ? services_.makeAlerts(window_)
                                 : std::make_unique<MessageBoxAlerts>(window_);
  connect(window_, &HalvornWindow::closing, this,
          [this] { WindowGeometry::save(*window_, services_.settings); });
  // Below the tablet's screen the menu takes the phone's layout; the least window holds the
  // phone's landscape screen, so that it fits a small laptop screen at a scale of 1.5 or more.
  window_->setMinimumSize(kMinimumWindowSize);
  WindowGeometry::restore(*window_, services_.settings, kPreferredWindowSize);
  // The window itself holds the focus at first, so that no button shows a focus frame before
  // the keyboard is used; Tab goes on to the first one.
  window_->setFocusPolicy(Qt::ClickFocus);
  // The catalogue loads on its own thread while the window and its views come up.
  loadPlanets();
  window_->show();
  window_->setFocus(Qt::ActiveWindowFocusReason);
  window_->activateWindow();

  if (services_.startBackgroundPreload) services_.startBackgroundPreload();
  // The control stays as the user left it, also across a restart.
  if (services_.settings.boolForKey(PlanetHueController::kEnabledKey)) {
    sharedPlanetHueController().enableSDK();
  }
}

PlanetHueController& HalvornAppDelegate::sharedPlanetHueController() {
  if (!hue_) {
    HueControllerServices hue{
        services_.settings, services_.logger,         services_.notifications,  *alerts_,
        *navigation_,       services_.makeHueLibrary, services_.solarSystemStar};
    if (!hue.makeLibrary) {
      hue.makeLibrary = [this] {
        return std::make_unique<HueLibrary>(services_.settings, services_.notifications,
                                            services_.logger);
      };
    }
    hue_ = std::make_unique<PlanetHueController>(std::move(hue));
  }
  return *hue_;
}

QWidget* HalvornAppDelegate::makeHueSetupScreen() {
  return new PlanetHueSetupViewController(sharedPlanetHueController(), services_.notifications);
}

void HalvornAppDelegate::switchLightControlOff() {
  if (hue_) hue_->disableSDK();
}

void HalvornAppDelegate::updateHueWithPlanet(const Planet& planet) {
  const PlanetarySystemObject* parent = planet.root();
  if (parent == nullptr) return;
  const Star* star = objectCast<Star>(parent);
  if (star == nullptr && planet.system() != nullptr) star = planet.system()->firstStar();
  updateHueWithStar(star);
}

void HalvornAppDelegate::updateHueWithStar(const Star* star) {
  if (star == nullptr || !hue_) return;
  hue_->updateHueWithStar(*star);
}

void HalvornAppDelegate::showMessage(const QString& message) {
  if (mainMenu_ != nullptr) mainMenu_->showMessage(message);
}

Navigation& HalvornAppDelegate::rootController() { return *navigation_; }

void HalvornAppDelegate::goBack() {
  if (navigation_ != nullptr && navigation_->count() > 1) navigation_->popViewController(true);
}

void HalvornAppDelegate::focusSearchField() {
  if (navigation_ == nullptr) return;
  if (auto* searchable = dynamic_cast<SearchableScreen*>(navigation_->topViewController())) {
    searchable->focusSearchField();
  }
}

MotionSource& HalvornAppDelegate::getSharedMotionManager() {
  if (!motionManager_) {
    motionManager_ = services_.makeMotionSource ? services_.makeMotionSource() : makeMotionSource();
    motionManager_->setDeviceMotionUpdateInterval(1.0 / 60.0);
    motionManager_->setShowsDeviceMovementDisplay(true);
  }
  return *motionManager_;
}

void HalvornAppDelegate::loadPlanets() {
  // Loads never overlap: one asked for meanwhile (a download finishing during a reload) runs next.
  if (loadRunning_) {
    reloadPending_ = true;
    return;
  }
  isLoadingPlanets_ = true;
  loadRunning_ = true;
  navigation_->popToRoot(false);
  showMessage(localized(kDefaultTable, "Finding planets in the Milky Way..."));
  if (store_ == nullptr) {
    store_ = &services_.store;
    mainMenu_->setStore(store_);
    router_ = std::make_unique<UrlRouter>(*store_, *navigation_, screens_, services_.logger);
    router_->setAlertPresenter(alerts_.get());
  }
  services_.startLoad();
}

void HalvornAppDelegate::loadPlanetsDone() {
  isLoadingPlanets_ = false;
  loadRunning_ = false;
  QWidget* visible = navigation_->visibleScreen();
  if (visible == mainMenu_) {
    mainMenu_->reloadData();
  } else if (auto* screen = dynamic_cast<ReloadableScreen*>(visible)) {
    screen->reloadData();
  }
  if (reloadPending_) {
    // The offer and any waiting address are handled once the next load has ended; it starts
    // after the loading thread has let go of the store.
    reloadPending_ = false;
    QTimer::singleShot(0, this, &HalvornAppDelegate::loadPlanets);
    return;
  }
  if (updateAvailable_) {
    updateAvailable_ = false;
    handleOffer();
  } else {
    showMessage(QString());
  }
  if (pendingUrl_) {
    const QString url = *pendingUrl_;
    pendingUrl_.reset();
    openUrl(url);
  }
  catalogueShown_ = true;
  emit catalogueLoaded();
}

void HalvornAppDelegate::afterFirstCatalogue(std::function<void()> then) {
  if (catalogueShown_) {
    QTimer::singleShot(0, this, std::move(then));
    return;
  }
  connect(
      this, &HalvornAppDelegate::catalogueLoaded, this,
      [this, then = std::move(then)] { QTimer::singleShot(0, this, then); },
      Qt::SingleShotConnection);
}

void HalvornAppDelegate::updateAvailable(long kilobytes) {
  updateSize_ = kilobytes;
  if (isLoadingPlanets_) {
    updateAvailable_ = true;
    return;
  }
  handleOffer();
}

void HalvornAppDelegate::handleOffer() {
  if (firstStartup_ && !downloadedFirstDatabase_) {
    downloadedFirstDatabase_ = true;
    downloadUpdate();
    return;
  }
  showMessage(QString());
  askAboutUpdate();
}

void HalvornAppDelegate::askAboutUpdate() {
  if (services_.settings.boolForKey("autodownload")) {
    downloadUpdate();
    return;
  }
  if (alertViewDownloadNow_) {
    const int earlier = *alertViewDownloadNow_;
    alertViewDownloadNow_.reset();
    alerts_->dismiss(earlier, 0);
  }
  AlertSpec alert;
  alert.title = localized(kDefaultTable, "A database update is available.");
  alert.message =
      localized(kDefaultTable,
                "The size of this update is %d kB. Do you want to download the update now?")
          .replace("%d", QString::number(updateSize_));
  alert.cancelButton = localized(kDefaultTable, "Later");
  alert.otherButtons = {localized(kDefaultTable, "Download")};
  // The handle is stored before an answer can arrive; a stale answer of a replaced alert finds
  // another handle there and leaves it alone.
  auto handle = std::make_shared<int>(0);
  *handle = alerts_->present(alert, [this, handle](int button) {
    if (alertViewDownloadNow_ == *handle) alertViewDownloadNow_.reset();
    if (button == 1) downloadUpdate();
  });
  alertViewDownloadNow_ = *handle;
}

void HalvornAppDelegate::downloadUpdate() {
  navigation_->popToRoot(false);
  store_->startDownloadingUpdates();
  showMessage(
      localized("data", "Downloading the most recent halvorn data from the Tessary Catalogue..."));
}

void HalvornAppDelegate::downloadFailed() {
  showMessage(QString());
  AlertSpec alert;
  alert.title =
      localized(kDefaultTable,
                "Download failed. Check the network connection, try again later or contact the "
                "developer if the problem persists.");
  alert.cancelButton = QStringLiteral("Try again later");
  alert.actionSheet = true;
  alerts_->present(alert, [](int) {});
}

void HalvornAppDelegate::noStatDataAvailable() {
  services_.logger.log("No stats data available.");
  updateAvailable_ = false;
}

void HalvornAppDelegate::noUpdateAvailable() {
  updateAvailable_ = false;
  const long startups = services_.settings.integerForKey("startups");
  if (services_.settings.integerForKey("wrotereview") == 0 &&
      startups % kReviewEvery == kReviewAt && !alertViewThankYou_) {
    AlertSpec alert;
    alert.title = localized(kDefaultTable, "Thank you ...");
    alert.message =
        localized(kDefaultTable,
                  "for using the Halvorn App. If you like the app, please consider writing a "
                  "review.");
    alert.cancelButton = localized(kDefaultTable, "Not now");
    alert.otherButtons = {localized(kDefaultTable, "Write review")};
    alertViewThankYou_ = alerts_->present(alert, [this](int button) { answerReview(button); });
  }
  registerForRemoteNotifications();
}

void HalvornAppDelegate::answerReview(int button) {
  alertViewThankYou_.reset();
  if (button == 1) {
    const QString page = reviewPageUrl();
    if (page.isEmpty()) {
      services_.logger.log("No review page is configured.");
    } else if (services_.openExternal) {
      services_.openExternal(QUrl(page));
    } else {
      openOutsideLink(QUrl(page), window_);
    }
  }
  services_.settings.setInteger("wrotereview", 1);
  services_.settings.synchronize();
}

void HalvornAppDelegate::registerForRemoteNotifications() {
  // The answer comes later, as the platform's would.
  QTimer::singleShot(0, this, [this] {
    didFailToRegisterForRemoteNotifications(
        QStringLiteral("remote notifications are not available on this system"));
  });
}

void HalvornAppDelegate::didRegisterForRemoteNotifications(const QByteArray& deviceToken) {
  services_.logger.log("Did register for push notifications.");
  const long planets = store_ ? static_cast<long>(store_->planetAll().size()) : 0;
  const QString url = deviceRegistrationUrl(dataServerBase(), deviceToken, planets);
  if (!url.isEmpty()) {
    services_.http.get(url.toStdString(), kRegistrationTimeout, [](HttpResponse) {});
  }
  if (mainMenu_ != nullptr) mainMenu_->pushNotificationLabelUpdate();
}

void HalvornAppDelegate::didFailToRegisterForRemoteNotifications(const QString& error) {
  services_.logger.log("Cannot register for push notifications. Error: " + error.toStdString());
  if (mainMenu_ != nullptr) mainMenu_->pushNotificationLabelUpdate();
}

bool HalvornAppDelegate::openUrl(const QString& url) {
  if (isAddressTooLong(url)) {
    services_.logger.log(addressTooLongMessage());
    return false;
  }
  if (isLoadingPlanets_ || !router_) {
    // Nothing may read the store while it loads: the address waits for the end of the load.
    services_.logger.log("Trying to open URL after the catalogue has loaded: " + loggable(url));
    pendingUrl_ = url;
    return true;
  }
  return router_->open(url);
}

void HalvornAppDelegate::openLink(const QUrl& url) { openUrl(url.toString(QUrl::FullyEncoded)); }

bool HalvornAppDelegate::handleOpenUrl(const QString& url) {
  services_.logger.log("Trying to open URL old: " + url.toStdString());
  return true;
}

void HalvornAppDelegate::applicationDidBecomeActive() {
  services_.settings.setInteger("startups", services_.settings.integerForKey("startups") + 1);
  services_.settings.synchronize();
  if (store_) store_->checkForUpdates();
}

void HalvornAppDelegate::applicationDidEnterBackground() {
  // A pending offer counts as "Later", a pending review prompt as answered.
  if (alertViewDownloadNow_) {
    const int handle = *alertViewDownloadNow_;
    alertViewDownloadNow_.reset();
    alerts_->dismiss(handle, 0);
  }
  if (alertViewThankYou_) alerts_->dismiss(*alertViewThankYou_, 0);
  if (services_.lightHeartbeat) services_.lightHeartbeat(false);
}

void HalvornAppDelegate::applicationWillEnterForeground() {
  if (services_.settings.boolForKey("hueEnabled") && services_.lightHeartbeat) {
    services_.lightHeartbeat(true);
  }
}

}  // namespace halvorn
