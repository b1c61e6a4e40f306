#include "ApplicationSetup.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QElapsedTimer>

#include "platform/NotificationHub.h"
#include "platform/QtStringTable.h"
#include "shell/HalvornWindow.h"
#include "shell/InfoViewController.h"
#include "shell/NewsViewController.h"
#include "shell/PlanetManagerStore.h"
#include "shell/PushRegistration.h"

namespace halvorn {
namespace {
constexpr qint64 kExitWaitMilliseconds = 30000;
}  // namespace

void prepareGraphicsEnvironment() {
  if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION")) {
    qputenv("QT_XCB_GL_INTEGRATION", "xcb_egl");
  }
}

std::optional<QString> urlArgument(const QStringList& arguments) {
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    if (arguments[i].startsWith("halvorn:", Qt::CaseInsensitive)) return arguments[i];
  }
  return std::nullopt;
}

Application::Application()
    : environment_{settings_, folders_, strings_, logger_, mainThread_, clock_, http_} {
  installBundleTranslations(folders_.bundleDirectory());
  ShellServices services{settings_, logger_, http_, NotificationHub::defaultHub()};
  services.makeStore = [this](CatalogueDelegate& delegate) {
    return std::make_unique<PlanetManagerStore>(environment_, delegate);
  };
  // The Milky Way view goes behind the menu through services.makeMenuBackdrop (a
  // graphics::MainMenuBackdrop); until it starts fast enough and composes with the translucent
  // buttons, the menu keeps its plain sky.
  services.bundle = &folders_;
  services.idiom = deviceIdiom(settings_);
  delegate_ = std::make_unique<HalvornAppDelegate>(services);
  registerScreens();
  // Links inside the application go to the same handler without leaving the process.
  QDesktopServices::setUrlHandler("halvorn", delegate_.get(), "openLink");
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
}

void Application::launch(const std::optional<QString>& url) {
  delegate_->applicationDidFinishLaunching();
  delegate_->applicationDidBecomeActive();
  if (url) delegate_->openUrl(*url);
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
