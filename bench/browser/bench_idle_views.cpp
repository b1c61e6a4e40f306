// The CPU the fixed-function views cost while the user only reads: the night-sky screen, a
// detail table with its previews and the size comparison, each left alone in a window of its
// own, against the main menu's galaxy left alone in the same run. The size comparison is
// measured spinning (its default speed) and at rest. Figures are per cent of one core, the
// process's CPU time over the wall time of the window; a view that never drew fails the run.
//
// Needs a display: xvfb-run -a build/bench/browser/bench_idle_views [seconds]
#include <time.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>

#include "BenchStore.h"
#include "browser/DetectionOrbitServices.h"
#include "browser/detail/DetailScreens.h"
#include "browser/fixedfunction/FixedFunctionVisualisations.h"
#include "catalogue/Planet.h"
#include "catalogue/System.h"
#include "graphics/Bundle.h"
#include "graphics/GraphicsSetup.h"
#include "graphics/MainMenuBackdrop.h"
#include "graphics/es1/GLSharedContextWrapper.h"
#include "platform/LocationSource.h"
#include "platform/MouseMotionSource.h"
#include "toolkit/NavigationStack.h"

namespace {

using namespace halvorn;

double processCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Runs the event loop for `milliseconds` without spinning.
void stay(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

// Per cent of one core that `window` costs over `seconds`, after it has settled.
double idleCpuPercent(QWidget& window, int seconds) {
  window.resize(1024, 768);
  window.show();
  stay(2000);
  const double cpu0 = processCpuSeconds();
  QElapsedTimer wall;
  wall.start();
  stay(seconds * 1000);
  const double percent =
      100.0 * (processCpuSeconds() - cpu0) / (static_cast<double>(wall.nsecsElapsed()) / 1e9);
  window.hide();
  stay(200);
  return percent;
}

// A planet of the catalogue with a radius and a place on the sky.
Planet* shownPlanet(PlanetManager& store) {
  for (CatalogueBody* body : store.planetAll()) {
    auto* planet = dynamic_cast<Planet*>(body);
    const System* system = planet != nullptr ? planet->system() : nullptr;
    if (system != nullptr && !system->isSolarSystem() && std::isfinite(planet->radius().value) &&
        system->rightAscension2Pi() != 0 && system->declination2Pi() != 0) {
      return planet;
    }
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 4;
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "xcb", 1);
  graphics::configureGraphicsBeforeApplication();
  QApplication app(argc, argv);
  if (QGuiApplication::platformName() == "offscreen") {
    std::fprintf(stderr, "needs a display with GL: run under xvfb-run -a\n");
    return 1;
  }
  graphics::BundleFolder::setApplicationRoot(QStringLiteral(HALVORN_BUNDLE_DIR));
  auto data = std::make_unique<bench::BenchStore>();
  MouseMotionSource motion;
  BrowserContext& context = *data->context;
  context.motion = [&motion] { return &motion; };
  context.makeLocation = [&data]() -> std::unique_ptr<LocationSource> {
    return std::make_unique<QtLocationSource>(data->settings);
  };
  registerVisualisations(context);
  registerFixedFunctionVisualisations(context);
  auto& shared = graphics::es1::GLSharedContextWrapper::sharedContextWrapper();
  shared.startPreload();
  shared.finishPreload();
  Planet* planet = shownPlanet(*data->store);
  if (planet == nullptr) {
    std::fprintf(stderr, "no planet with a radius and a place on the sky\n");
    return 1;
  }

  std::printf("idle CPU, %d s each, per cent of one core (planet %s):\n", seconds,
              planet->identifier().c_str());
  bool drew = true;
  {
    auto* backdrop = new graphics::MainMenuBackdrop;
    QWidget window;
    backdrop->container(&window)->setGeometry(0, 0, 1024, 768);
    const double menu = idleCpuPercent(window, seconds);
    std::printf("  main menu's galaxy (baseline)        %6.1f %%\n", menu);
  }
  {
    auto* detail = new PlanetDetailController(context);
    NavigationController window(detail);
    detail->setPlanet(planet);
    const double table = idleCpuPercent(window, seconds);
    std::printf("  detail table with its previews       %6.1f %%\n", table);
    for (const Es1TouchView* preview : window.findChildren<Es1TouchView*>()) {
      std::printf("    %s: %lld frames, %dx%d\n", preview->metaObject()->className(),
                  preview->framesDrawn(), preview->width(), preview->height());
    }
    // What the table costs when its size row's bodies stand still: the rest of the table.
    for (EAGLSizeView* preview : window.findChildren<EAGLSizeView*>()) {
      if (preview->sizeRenderer() == nullptr) continue;
      preview->sizeRenderer()->setOptSVRotation(0);
      preview->optionsChanged();
    }
    const double still = idleCpuPercent(window, seconds);
    std::printf("  detail table, size row not spinning  %6.1f %%\n", still);
  }
  {
    const SkyServices sky{context.clock, shared, context.motion, context.makeLocation, {}};
    auto* screen = new PlanetSkyViewController(VisualisationServices::from(context), sky);
    NavigationController window(screen);
    screen->setPlanet(planet);
    const double night = idleCpuPercent(window, seconds);
    drew = drew && screen->skyView() != nullptr && screen->skyView()->framesDrawn() > 0;
    std::printf("  night-sky screen                     %6.1f %%  (%lld frames)\n", night,
                screen->skyView() != nullptr ? screen->skyView()->framesDrawn() : 0);
  }
  for (const float speed : {100.f, 0.f}) {
    auto* screen = new PlanetSizeViewController(VisualisationServices::from(context), shared);
    NavigationController window(screen);
    screen->setPlanet(planet);
    auto* view = dynamic_cast<EAGLSizeView*>(screen->touchView());
    if (view != nullptr && view->sizeRenderer() != nullptr) {
      view->sizeRenderer()->setOptSVRotation(speed);
      view->optionsChanged();
    }
    const double size = idleCpuPercent(window, seconds);
    drew = drew && view != nullptr && view->framesDrawn() > 0;
    std::printf("  size comparison, rotation %3.0f        %6.1f %%  (%lld frames)\n",
                static_cast<double>(speed), size, view != nullptr ? view->framesDrawn() : 0);
  }
  data.reset();
  if (!drew) {
    std::fprintf(stderr, "a view never drew\n");
    return 1;
  }
  return 0;
}
