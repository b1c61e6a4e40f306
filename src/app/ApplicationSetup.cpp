#include "ApplicationSetup.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>

#include "app/WhenOnScreen.h"
#include "app/WindowIcon.h"
#include "browser/BrowserContext.h"
#include "browser/BrowserScreens.h"
#include "browser/DetectionOrbitServices.h"
#include "browser/LinkOpener.h"
#include "browser/fixedfunction/FixedFunctionVisualisations.h"
#include "browser/list/PlanetListScreens.h"
#include "browser/pictures/PictureScreens.h"
#include "catalogue/CatalogueBody.h"
#include "catalogue/NumberFormat.h"
#include "catalogue/Planet.h"
#include "catalogue/PlanetManager.h"
#include "catalogue/Star.h"
#include "catalogue/System.h"
#include "graphics/BackdropTilt.h"
#include "graphics/Bundle.h"
#include "graphics/GraphicsSetup.h"
#include "graphics/HalvornSharegroup.h"
#include "graphics/MainMenuBackdrop.h"
#include "graphics/es1/GLSharedContextWrapper.h"
#include "platform/DeviceIdiom.h"
#include "platform/LocationSource.h"
#include "platform/MotionSource.h"
#include "platform/NotificationHub.h"
#include "platform/ObjectImages.h"
#include "platform/QtStringTable.h"
#include "platform/ScientificNotationLabelLocale.h"
#include "platform/SingleInstance.h"
#include "platform/UserFolders.h"
#include "shell/CorrelationSettingsController.h"
#include "shell/HalvornUrl.h"
#include "shell/HalvornWindow.h"
#include "shell/MainMenu.h"
#include "shell/NewsViewController.h"
#include "shell/PlanetAboutViewController.h"
#include "shell/PushRegistration.h"
#include "toolkit/InfoViewController.h"
#include "toolkit/MessageBoxAlerts.h"
#include "toolkit/OutsideLinks.h"
#include "universe/UniverseGLView.h"
#include "universe/UniverseSearchController.h"
#include "universe/UniverseViewController.h"
#include "universe/VirtualRealitySky.h"

namespace halvorn {
namespace {
constexpr qint64 kExitWaitMilliseconds = 30000;
// What a second start may send is what this instance opens.
static_assert(SingleInstance::kMaxMessageBytes == kMaxAddressBytes);
}  // namespace

void prepareGraphicsEnvironment() {
  graphics::configureGraphicsBeforeApplication(graphics::ShareContext::MadeBySharegroup);
}

Application::Application(std::unique_ptr<ApplicationServices> platform)
    : services_(std::move(platform)),
      settings_(services_->settings),
      folders_(services_->folders),
      strings_(services_->strings),
      logger_(services_->logger),
      clock_(services_->clock),
      http_(services_->http),
      downloads_(nullptr, OutsideServices::kMaxDownloadBytes),
      environment_(services_->environment),
      store_(services_->store.manager()) {
  // Every module reads the bundle these folders found; a missing one is said once, here, rather
  // than by every load that then fails.
  const QString bundle = folders_.bundleDirectory();
  if (!QFileInfo(bundle).isDir()) {
    logger_.log(QStringLiteral("No application bundle at %1: shaders, textures and pictures are "
                               "missing. Set HALVORN_BUNDLE_DIR to the bundle's folder.")
                    .arg(bundle)
                    .toStdString());
  }
  graphics::BundleFolder::setApplicationRoot(bundle);
  // The GL driver loads once the first catalogue shows (afterFirstCatalogue), on a thread of its
  // own: the menu needs no GL before, and its load would slow the catalogue's and the window's.
  // Views made meanwhile share with the context it will make.
  if (QGuiApplication::platformName() != "offscreen") {
    graphics::HalvornSharegroup::defaultSharegroup().reserveFirstContext();
  }
  strings_.installInApplication();
  // The shared formatter and picture cache read the user's settings, locale and bundle from their
  // first use on.
  NumberFormat::setSharedContext({&settings_, &folders_, &strings_,
                                  &QtNumberFormatLocale::followingDefault(), &clock_, &logger_});
  NamedImageCache::setSharedDirectory(bundle + "/images");
  // The delegate's loads are the application store's: its first takes the load begun early.
  ShellServices services{settings_, logger_,
                         http_,     NotificationHub::defaultHub(),
                         store_,    [this] { services_->store.startLoad(); }};
  // The Milky Way tilts with the gyro where the machine has one, with the mouse elsewhere. The
  // offscreen platform has no GL: the menu keeps its plain sky there.
  rotationRate_ = std::make_unique<graphics::FunctionRotationRate>(
      [this] { return delegate_->getSharedMotionManager().isGyroAvailable(); },
      [this]() -> std::optional<gl::Vector2> {
        MotionSource& motion = delegate_->getSharedMotionManager();
        if (!motion.isGyroActive()) return std::nullopt;
        const RotationRate rate = motion.gyroRate();
        return gl::Vector2{static_cast<float>(rate.x), static_cast<float>(rate.y)};
      });
  if (QGuiApplication::platformName() != "offscreen") {
    services.makeMenuBackdrop = [this](MainMenu& menu) {
      // The galaxy's programs and textures are made once the menu shows the first catalogue:
      // the shader compiler would otherwise slow the load the user waits for. Until the galaxy
      // is ready the menu stands on black.
      auto* backdrop =
          new graphics::MainMenuBackdrop(graphics::MainMenuBackdrop::Preparation::WhenAsked);
      backdrop_ = backdrop;
      backdrop->setRotationRateSource(rotationRate_.get());
      // The menu's buttons and texts lie over the view in windows of their own: they show the
      // view's picture through their translucent parts.
      backdrop->setKeepsPicture(true);
      QObject::connect(backdrop, &graphics::MainMenuBackdrop::pictureChanged, &menu,
                       &MainMenu::setBackdropPicture);
      // The view shows once the galaxy is ready to draw. Before, it would only draw black over
      // the menu's own black, and its first frame (a context of its own, and the driver filling
      // a fresh window) would stand between the start and the menu's counts.
      QWidget* view = backdrop->container();
      QObject::connect(backdrop, &graphics::MainMenuBackdrop::prepared, view, &QWidget::show);
      menu.setBackdrop(view, MainMenu::BackdropShows::WhenItsMakerShowsIt);
    };
  }
  // The fixed-function views' shared textures and stars load in the background from launch on,
  // once the first catalogue shows: no screen reaches them before, and the load is not slowed.
  services.startBackgroundPreload = [this] { preloadAsked_ = true; };
  services.bundle = &folders_;
  services.idiom = deviceIdiom(settings_);
  graphics::useTabletLayout(services.idiom == DeviceIdiom::Tablet);
  services.solarSystemStar = [this]() -> const Star* {
    const System* sun = store_.solarSystem();
    return sun != nullptr ? sun->firstStar() : nullptr;
  };
  delegate_ = std::make_unique<HalvornAppDelegate>(services);
  store_.answerTo(delegate_.get());
  // What the menu's first frames do not need waits until the menu has shown the first catalogue
  // on the screen, so that it neither delays the window nor slows the load the user waits for: a
  // load that ends before the window is up must not put the backdrop's contexts before it.
  delegate_->afterFirstCatalogue(
      [this] { whenOnScreen(delegate_.get(), [this] { afterFirstCatalogue(); }); });
  registerScreens();
  // Links inside the application go to the same handler without leaving the process.
  QDesktopServices::setUrlHandler("halvorn", delegate_.get(), "openLink");
}

void Application::afterFirstCatalogue() {
  graphics::HalvornSharegroup::defaultSharegroup().startFirstContext();
  if (backdrop_ != nullptr) backdrop_->prepare();
  QGuiApplication::setWindowIcon(applicationIcon());
  if (preloadAsked_) {
    preload_ = &graphics::es1::GLSharedContextWrapper::sharedContextWrapper();
    preload_->startPreload();
  }
}

void Application::registerScreens() {
  ScreenRegistry& screens = delegate_->screens();
  screens.registerScreen(Screen::News, [this](const ScreenRequest& request) -> QWidget* {
    auto* news = new NewsViewController(folders_, reachability_, QUrl(dataServerBase()),
                                        QCoreApplication::applicationVersion());
    news->setTitle(request.title);
    return news;
  });
  screens.registerScreen(Screen::BackgroundInformation,
                         [this](const ScreenRequest& request) -> QWidget* {
                           auto* info = new InfoViewController(folders_);
                           info->setTitle(request.title);
                           return info;
                         });
  screens.registerScreen(Screen::Universe, [this](const ScreenRequest& request) -> QWidget* {
    universe::UniverseServices services;
    services.settings = &settings_;
    services.folders = &folders_;
    services.store = &store_;
    services.idiom = deviceIdiom(settings_);
    services.motion = rotationRate_.get();
    services.motionManager = &delegate_->getSharedMotionManager();
    if (QGuiApplication::platformName() != "offscreen") {
      if (universeView_ == nullptr) {
        universeView_ = new universe::UniverseGLView;
        universeViewContainer_ = universeView_->container();
      }
      services.glView = universeView_;
    }
    services.makeDetail = [this](CatalogueBody* body) -> QWidget* {
      return delegate_->screens().make(Screen::PlanetDetail,
                                       {QString::fromStdString(body->identifier()), body});
    };
    services.updateHue = [this](const Planet& planet) { delegate_->updateHueWithPlanet(planet); };
    services.makePage = [this](const QString& page) -> QWidget* {
      return new PopoverInfoViewController(page, folders_, deviceIdiom(settings_));
    };
    services.layers.virtualReality = [this]() -> std::unique_ptr<universe::UDEVirtualReality> {
      return std::make_unique<universe::VirtualRealitySky>(
          &delegate_->getSharedMotionManager(), store_.earth(),
          [] { return std::chrono::system_clock::now(); },
          graphics::HalvornSharegroup::defaultSharegroup());
    };
    services.makeSearch = [this](universe::UniverseViewController& uvc,
                                 bool enableAsteroidSearch) -> ViewController* {
      // The planet list's rows, in the phone layout on every device.
      auto cell =
          std::make_shared<PlanetCell>(NumberFormat::sharedNumberFormat(), DeviceIdiom::Phone);
      cell->didLoad();
      auto* search = new universe::UniverseSearchController(
          uvc, store_, [cell](QPainter& painter, const QRect& rect, CatalogueBody* body) {
            cell->setBody(body);
            cell->paint(painter, rect.adjusted(0, 0, 0, -1));
          });
      if (enableAsteroidSearch) {
        search->enableAsteroidSearch(graphics::BundleFolder(folders_.bundleDirectory())
                                         .pathForResource("asteroids", "names"));
      }
      return search;
    };
    auto* screen = new universe::UniverseViewController(std::move(services));
    screen->setTitle(request.title);
    if (request.object != nullptr) screen->setPlanetWithOutwardAnimation(request.object);
    return screen;
  });
  registerBrowserScreens(screens, [this]() -> BrowserContext* {
    if (!browser_) {
      links_ = std::make_unique<DesktopLinkOpener>(
          [this](const QString& address) { delegate_->openUrl(address); });
      browser_ = std::make_unique<BrowserContext>(store_, NumberFormat::sharedNumberFormat(),
                                                  clock_, *links_, deviceIdiom(settings_));
      browser_->updateHue = [this](Planet& planet) { delegate_->updateHueWithPlanet(planet); };
      registerVisualisations(*browser_);
      browser_->services = OutsideServices::configured(&downloads_, &reachability_, &logger_);
      registerPicturesAndProvenance(*browser_);
      browser_->motion = [this] { return &delegate_->getSharedMotionManager(); };
      browser_->makeLocation = [this]() -> std::unique_ptr<LocationSource> {
        return std::make_unique<QtLocationSource>(settings_);
      };
      registerFixedFunctionVisualisations(*browser_);
    }
    return browser_.get();
  });
  // The correlation diagrams and the About screen work on the process-wide store; their alerts
  // stand over the application window.
  auto alerts = std::make_shared<std::unique_ptr<MessageBoxAlerts>>();
  auto windowAlerts = [this, alerts]() -> AlertPresenter& {
    if (!*alerts) *alerts = std::make_unique<MessageBoxAlerts>(delegate_->window());
    return **alerts;
  };
  registerCorrelationScreen(screens, [this, windowAlerts]() -> std::optional<CorrelationServices> {
    // Exported plots and unsent mail drafts are the user's files, kept in their documents folder.
    const QString documents = userDocumentsFolder();
    return CorrelationServices{store_, documents, windowAlerts(), MailComposer(documents)};
  });
  registerAboutScreen(screens, [this, windowAlerts]() -> std::optional<AboutServices> {
    AboutServices about{store_,
                        settings_,
                        logger_,
                        windowAlerts(),
                        MailComposer(userDocumentsFolder()),
                        [this] { delegate_->loadPlanets(); },
                        [this](const QUrl& url) { openOutsideLink(url, delegate_->window()); },
                        &folders_,
                        nullptr,
                        {},
                        {},
                        {}};
    const QString version = QCoreApplication::applicationVersion();
    if (!version.isEmpty()) about.product.version = version;
    about.openHueSetup = [this] {
      delegate_->rootController().push(delegate_->makeHueSetupScreen(), true);
    };
    about.beforeReset = [this] { delegate_->switchLightControlOff(); };
    return about;
  });
}

Application::~Application() {
  QDesktopServices::unsetUrlHandler("halvorn");
  // A load that is still running waits for the main thread to take its catalogue; the store
  // cannot go before that has happened.
  QElapsedTimer waited;
  waited.start();
  while (delegate_->isLoadingPlanets() && waited.elapsed() < kExitWaitMilliseconds) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  // The screens go with the window, before the browser services they use; the store, which
  // outlives them, answers nobody from then on.
  store_.answerTo(nullptr);
  delegate_.reset();
  if (preload_ != nullptr) preload_->finishPreload();
  // The universe view's window outlives its screens; it goes after the last of them.
  delete universeViewContainer_;
  // The shared formatter outlives this object; it must not keep reading its services.
  NumberFormat::setSharedContext({});
}

void Application::launch(const std::optional<QString>& url) {
  delegate_->applicationDidFinishLaunching();
  delegate_->applicationDidBecomeActive();
  if (url) delegate_->openUrl(*url);
}

void Application::listenTo(SingleInstance& instance) {
  QObject::connect(&instance, &SingleInstance::messageReceived, delegate_.get(),
                   [this](const QString& message) { receive(message); });
  QObject::connect(&instance, &SingleInstance::messageRefused, delegate_.get(),
                   [this] { logger_.log(addressTooLongMessage()); });
}

void Application::receive(const QString& message) {
  if (HalvornWindow* window = delegate_->window()) {
    if (window->isMinimized()) window->showNormal();
    window->raise();
    window->activateWindow();
  }
  if (!message.isEmpty()) delegate_->openUrl(message);
}

}  // namespace halvorn
