// The Halvorn desktop application.

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <functional>

#include "ApplicationSetup.h"
#include "app/CommandLine.h"
#include "app/SessionBusConnection.h"
#include "app/WhenOnScreen.h"
#include "graphics/Bundle.h"
#include "graphics/MainMenuBackdrop.h"
#include "platform/QtLogger.h"
#include "platform/SingleInstance.h"
#include "shell/HalvornWindow.h"

namespace {

// Whether the main menu's backdrop, where there is one and the bundle lets it draw, has drawn
// its built picture.
bool backdropHasItsPicture() {
  if (!QFileInfo(halvorn::graphics::BundleFolder::applicationRoot()).isDir()) return true;
  for (QWindow* window : QGuiApplication::allWindows()) {
    auto* backdrop = qobject_cast<halvorn::graphics::MainMenuBackdrop*>(window);
    if (backdrop == nullptr) continue;
    return backdrop->isSettled();
  }
  return true;
}

// Once the main menu shows the loaded counts on the screen: prints how long the start took and
// quits, or with `screenshot` waits for the menu's animations and saves the window first.
void reportReady(halvorn::HalvornAppDelegate& delegate, const QElapsedTimer& sinceStart,
                 const QString& screenshot) {
  delegate.window()->repaint();
  std::printf("ready %lld ms\n", static_cast<long long>(sinceStart.elapsed()));
  std::fflush(stdout);
  if (screenshot.isEmpty()) {
    const int stay = qEnvironmentVariableIntValue("HALVORN_EXIT_WHEN_READY");
    QTimer::singleShot(stay > 1 ? stay : 0, qApp, &QCoreApplication::quit);
    return;
  }
  auto* waiting = new QTimer(&delegate);
  auto* sinceReady = new QElapsedTimer;
  sinceReady->start();
  QObject::connect(waiting, &QTimer::timeout, &delegate, [=, &delegate] {
    // The menu's animations take 2.5 s; the backdrop's first picture comes when its programs
    // and textures are built, which on a busy machine can take longer (at most half a minute
    // is waited for it).
    if (sinceReady->elapsed() < 2500) return;
    // Settled for three looks in a row: the frame a last texture asked for has been drawn.
    static int settled = 0;
    settled = backdropHasItsPicture() ? settled + 1 : 0;
    if (settled < 3 && sinceReady->elapsed() < 30000) return;
    waiting->stop();
    delete sinceReady;
    // From the screen where there is one: the GL views are native windows of their own, which
    // a widget grab leaves out.
    QWidget* window = delegate.window();
    QScreen* screen = window->screen();
    const QPixmap shot = QGuiApplication::platformName() != "offscreen" && screen != nullptr
                             ? screen->grabWindow(window->winId())
                             : window->grab();
    shot.save(screenshot);
    QCoreApplication::quit();
  });
  waiting->start(100);
}

// HALVORN_EXIT_WHEN_READY: print how long the start took once the main menu shows the loaded
// counts on the screen, and quit (a number above 1 is how many milliseconds to stay first, for
// measuring the idle menu); HALVORN_SCREENSHOT=<file.png>: then also wait for the menu's
// animations and save the window. Both serve the start-up benchmark and screenshots.
void quitWhenReady(halvorn::Application& application, const QElapsedTimer& sinceStart) {
  const bool exitWhenReady = qEnvironmentVariableIsSet("HALVORN_EXIT_WHEN_READY");
  const QString screenshot = qEnvironmentVariable("HALVORN_SCREENSHOT");
  if (!exitWhenReady && screenshot.isEmpty()) return;
  auto& delegate = application.delegate();
  QObject::connect(&delegate, &halvorn::HalvornAppDelegate::catalogueLoaded, &delegate,
                   [&delegate, &sinceStart, screenshot] {
                     // The load may end before the window has reached the screen.
                     halvorn::whenOnScreen(&delegate, [&delegate, &sinceStart, screenshot] {
                       reportReady(delegate, sinceStart, screenshot);
                     });
                   });
}

}  // namespace

int main(int argc, char** argv) {
  QElapsedTimer sinceStart;
  sinceStart.start();
  halvorn::installLoggableMessages();
  // Help, version and usage errors are answered before a display or a running instance is
  // touched, so that they work anywhere and never bring a window up.
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
  const halvorn::CommandLine commandLine =
      halvorn::parseCommandLine(arguments, QStringLiteral(HALVORN_VERSION));
  if (commandLine.action == halvorn::CommandLine::Action::PrintAndExit) {
    std::fputs(qPrintable(commandLine.output), stdout);
    std::fputs(qPrintable(commandLine.error), stderr);
    return commandLine.exitStatus;
  }
  halvorn::SessionBusConnection::declineAutolaunch();
  halvorn::prepareGraphicsEnvironment();
  halvorn::nameApplication(QStringLiteral(HALVORN_VERSION));
  const bool mayHandOver = !qEnvironmentVariableIsSet("HALVORN_EXIT_WHEN_READY");
  auto services = std::make_unique<halvorn::ApplicationServices>();
  // Made before the catalogue's threads start: connecting to the display takes the launcher's
  // start-up id out of the environment, which no other thread may read meanwhile.
  QApplication qtApplication(argc, argv);
  // Unless it will hand its address to a running instance, the start reads the catalogue from
  // here on, while the window is built.
  if (!mayHandOver || !halvorn::SingleInstance::isAnswering()) services->startCatalogueLoad();

  const std::optional<QString>& url = commandLine.url;
  halvorn::SingleInstance instance;
  if (mayHandOver) {
    switch (instance.sendToRunningInstance(url.value_or(QString()))) {
      case halvorn::SingleInstance::Delivery::taken:
        return 0;  // the running instance has it
      case halvorn::SingleInstance::Delivery::refused:
        qWarning("The running instance refused the address: it is longer than %lld bytes.",
                 static_cast<long long>(halvorn::SingleInstance::kMaxMessageBytes));
        return 1;
      case halvorn::SingleInstance::Delivery::noInstance:
        break;
    }
  }
  if (!instance.listen()) {
    qWarning("Another start could not reach this instance: %s", qPrintable(instance.serverName()));
  }

  const halvorn::SessionBusConnection sessionBus;
  int result = 0;
  {
    halvorn::Application application(std::move(services));
    application.listenTo(instance);
    quitWhenReady(application, sinceStart);
    application.launch(url);
    result = QApplication::exec();
  }
  return result;
}
