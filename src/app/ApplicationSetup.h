#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "app/ApplicationServices.h"
#include "shell/HalvornAppDelegate.h"
#include "toolkit/WebPageReachability.h"

namespace halvorn {

class SingleInstance;

// Before the application object exists: Qt and the fixed-function GL layer must both go through
// EGL on X11, since the GL dispatch refuses an EGL context on a thread with a current GLX one.
void prepareGraphicsEnvironment();

// The running application: its platform services, the delegate and what the delegate reaches.
namespace graphics {
class MainMenuBackdrop;
class RotationRateSource;
namespace es1 {
class GLSharedContextWrapper;
}
}  // namespace graphics
namespace universe {
class UniverseGLView;
}
class BrowserContext;
class DesktopLinkOpener;

class Application {
 public:
  // With services made before the application object (the start of main), or with its own.
  explicit Application(
      std::unique_ptr<ApplicationServices> platform = std::make_unique<ApplicationServices>());
  ~Application();

  // Launch and the first activation; an address from the command line opens once the catalogue
  // has loaded.
  void launch(const std::optional<QString>& url);
  // A later start handed its address (or nothing) over: bring the window up and open it.
  void receive(const QString& message);
  // Takes what later starts hand over to `instance`: their addresses, and the refusal of one too
  // long to open, logged as at a start.
  void listenTo(SingleInstance& instance);

  HalvornAppDelegate& delegate() { return *delegate_; }
  Environment& environment() { return environment_; }

 private:
  // The screens of this module's neighbours that exist so far.
  void registerScreens();
  // The window's icon and the fixed-function preload.
  void afterFirstCatalogue();

  std::unique_ptr<ApplicationServices> services_;
  QtSettings& settings_;
  QtFolders& folders_;
  QtStringTable& strings_;
  QtLogger& logger_;
  SystemClock& clock_;
  QtHttpClient& http_;
  // Pictures, metadata and catalogue files of the detail tables, each size-capped.
  QtHttpClient downloads_;
  SystemReachability reachability_;
  Environment& environment_;
  // The process-wide store, the one handle every module is given; `planetManager` names it.
  PlanetManager& store_;
  std::unique_ptr<HalvornAppDelegate> delegate_;
  // The planet browser's services, made with its first screen.
  std::unique_ptr<DesktopLinkOpener> links_;
  std::unique_ptr<BrowserContext> browser_;
  std::unique_ptr<graphics::RotationRateSource> rotationRate_;
  // The fixed-function preload, once launched; waited for before the process ends.
  graphics::es1::GLSharedContextWrapper* preload_ = nullptr;
  bool preloadAsked_ = false;
  // The main menu's galaxy, owned by the menu's window.
  QPointer<graphics::MainMenuBackdrop> backdrop_;
  // The universe view's GL window, made with its first screen and kept for the session.
  universe::UniverseGLView* universeView_ = nullptr;
  QWidget* universeViewContainer_ = nullptr;
};

}  // namespace halvorn
