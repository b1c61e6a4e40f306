#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "catalogue/CatalogueDelegate.h"
#include "platform/DeviceIdiom.h"
#include "shell/ScreenRegistry.h"

class QUrl;

namespace halvorn {

class AlertPresenter;
class Folders;
class HalvornWindow;
class HttpClient;
class Logger;
class MainMenu;
class MotionSource;
class HueLibrary;
class Navigation;
class NotificationHub;
class Planet;
class PlanetHueController;
class PlanetManager;
class Star;
class NavigationController;
class Settings;
class UrlRouter;

// What the delegate is given by the application (or a test).
struct ShellServices {
  Settings& settings;
  Logger& logger;
  HttpClient& http;
  NotificationHub& notifications;
  // The catalogue store, which answers this delegate and outlives it; taken into use by the first
  // load.
  PlanetManager& store;
  // Begins a load of the store in its owner's way (the application's first one may have begun
  // before the delegate); the store ends each with loadPlanetsDone on the main thread.
  std::function<void()> startLoad;
  // Alerts over the application window; message boxes when not given.
  std::function<std::unique_ptr<AlertPresenter>(QWidget* window)> makeAlerts{};
  std::function<std::unique_ptr<MotionSource>()> makeMotionSource{};
  // Opens an address outside the application (the review page).
  std::function<void(const QUrl&)> openExternal{};
  // The background preload of the shared fixed-function context, started at launch.
  std::function<void()> startBackgroundPreload{};
  // The light controller's local heartbeat; the delegate's own controller when not given.
  std::function<void(bool on)> lightHeartbeat{};
  // The light controller's bridge client; one on the settings and the hub above when not given.
  std::function<std::unique_ptr<HueLibrary>()> makeHueLibrary{};
  // The Solar System's first star, once the catalogue has one (the lights' first colour).
  std::function<const Star*()> solarSystemStar{};
  // Makes the picture behind the main menu (the Milky Way view) and sets it on that menu; a plain
  // dark sky when not given.
  std::function<void(MainMenu& menu)> makeMenuBackdrop{};
  const Folders* bundle = nullptr;
  DeviceIdiom idiom = DeviceIdiom::Tablet;
};

// Builds the window and the main menu, loads the catalogue in the background and orchestrates
// every later load, offers catalogue updates, asks for a review now and then, opens halvorn:
// addresses and follows the application's life cycle.
class HalvornAppDelegate : public QObject, public CatalogueDelegate {
  Q_OBJECT
 public:
  explicit HalvornAppDelegate(ShellServices services, QObject* parent = nullptr);
  ~HalvornAppDelegate() override;

  // Life cycle. On a desktop, launch and restoring the minimised window are activations; a focus
  // change is not.
  void applicationDidFinishLaunching();
  void applicationDidBecomeActive();
  void applicationDidEnterBackground();
  void applicationWillEnterForeground();
  // The window's Back keys and button: one screen back, nothing on the main menu.
  void goBack();
  // The window's Find key: the shown screen's search field, where it has one.
  void focusSearchField();

  // Answers whether it opened (or, during a catalogue load, accepted) the address.
  Q_INVOKABLE bool openUrl(const QString& url);
  // Links opened through QDesktopServices::openUrl end here. QUrl lower-cases the host and
  // refuses escaped spaces in it, so screens that hold the address text call openUrl instead.
  Q_INVOKABLE void openLink(const QUrl& url);
  // The platform's older entry: logs and answers yes.
  bool handleOpenUrl(const QString& url);

  // Remote notifications: a desktop has none, so registration always fails.
  void registerForRemoteNotifications();
  void didRegisterForRemoteNotifications(const QByteArray& deviceToken);
  void didFailToRegisterForRemoteNotifications(const QString& error);
  bool remoteNotificationsEnabled() const { return false; }

  // CatalogueDelegate.
  void loadPlanets() override;
  void loadPlanetsDone() override;
  void updateAvailable(long kilobytes) override;
  void noUpdateAvailable() override;
  void noStatDataAvailable() override;
  void downloadFailed() override;

  void askAboutUpdate();
  void downloadUpdate();

  // Runs `then` from the event loop once a catalogue has shown (at once if one has).
  void afterFirstCatalogue(std::function<void()> then);
  MotionSource& getSharedMotionManager();

  // The light hooks: the colour of the planet's star (its parent star, else the first star of
  // its system) or of the star given. Nothing while no light controller exists or it is off; while
  // no bridge answers, the newest colour waits for the connection.
  void updateHueWithPlanet(const Planet& planet);
  void updateHueWithStar(const Star* star);
  // The one light controller of the process, made on first use (the setup screen's opening, or a
  // launch with the control switched on), and the one that exists so far.
  PlanetHueController& sharedPlanetHueController();
  PlanetHueController* existingPlanetHueController() const { return hue_.get(); }
  // The setup screen, over the shared light controller.
  QWidget* makeHueSetupScreen();
  // Before the settings are reset: the light control goes off with the setting that kept it on.
  void switchLightControlOff();
  Navigation& rootController();
  ScreenRegistry& screens() { return screens_; }
  HalvornWindow* window() const { return window_; }
  MainMenu* mainMenu() const { return mainMenu_; }

  // State, as tests read it.
  bool firstStartup() const { return firstStartup_; }
  bool isLoadingPlanets() const { return isLoadingPlanets_; }
  bool updateIsPending() const { return updateAvailable_; }
  bool downloadedFirstDatabase() const { return downloadedFirstDatabase_; }
  long updateSize() const { return updateSize_; }
  bool updateAlertShown() const { return alertViewDownloadNow_.has_value(); }
  bool reviewAlertShown() const { return alertViewThankYou_.has_value(); }

 signals:
  // A catalogue load has ended and the screens show the new catalogue.
  void catalogueLoaded();

 private:
  void handleOffer();
  void answerReview(int button);
  void showMessage(const QString& message);

  ShellServices services_;
  ScreenRegistry screens_;
  QPointer<HalvornWindow> window_;
  NavigationController* navigation_ = nullptr;
  MainMenu* mainMenu_ = nullptr;
  std::unique_ptr<AlertPresenter> alerts_;
  std::unique_ptr<MotionSource> motionManager_;
  // The store once the first load has taken it into use.
  PlanetManager* store_ = nullptr;
  std::unique_ptr<UrlRouter> router_;
  std::unique_ptr<PlanetHueController> hue_;
  std::optional<int> alertViewDownloadNow_;
  std::optional<int> alertViewThankYou_;

  bool firstStartup_ = false;
  bool updateAvailable_ = false;
  bool isLoadingPlanets_ = false;
  bool downloadedFirstDatabase_ = false;
  long updateSize_ = 0;

  // A load runs (isLoadingPlanets_ is also on before the first one starts).
  bool loadRunning_ = false;
  // A load asked for while one runs; it starts when that one has ended.
  bool reloadPending_ = false;
  // The newest address that arrived during a load; opened when the load has ended.
  std::optional<QString> pendingUrl_;
  // Some load's catalogue has been shown.
  bool catalogueShown_ = false;
};

}  // namespace halvorn
