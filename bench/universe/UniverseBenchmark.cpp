// The universe screen's frame in each scale mode, on a catalogue of the real download's size
// (the bundle's systems with the synthetic ones added), drawn offscreen at 1280 x 800 with
// glFinish after every frame: finished frames per second against the 30 a second the screen
// runs at, with the share of the picture's pixels the frame lit (a mode that lit none fails the
// run). Then the copies of the frame under the on-screen buttons on the Milky Way frame, and the
// frames the screen presents in its own GL window, as the application shows it.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "OfflineStore.h"
#include "SyntheticCatalogue.h"
#include "catalogue/PlanetManager.h"
#include "catalogue/PlanetarySystemObject.h"
#include "catalogue/System.h"
#include "graphics/Bundle.h"
#include "graphics/GLFunctions.h"
#include "graphics/GraphicsSetup.h"
#include "graphics/HalvornSharegroup.h"
#include "graphics/OffscreenFramebuffer.h"
#include "toolkit/NavigationStack.h"
#include "universe/UDEPlanetarySystem.h"
#include "universe/UniverseGLView.h"
#include "universe/UniverseViewController.h"
#include "universe/VirtualRealitySky.h"

using namespace halvorn;
using namespace halvorn::universe;

namespace {

constexpr double kTargetFps = 30;
constexpr int kWarmUpFrames = 150;  // past every fade-in of the screen (4 s of frames)

// The bundle's catalogue (the Solar System and the real systems) with the synthetic systems
// of a real-size download after them.
std::string realSizeCatalogue() {
  std::ifstream in(std::string(HALVORN_BUNDLE_DIR) + "/systems.xml");
  std::stringstream bundle;
  bundle << in.rdbuf();
  std::string text = bundle.str();
  const std::string synthetic =
      bench::makeSyntheticCatalogue(bench::kRealCatalogueSystems, bench::kRealCataloguePlanets);
  const std::size_t from = synthetic.find("<system>");
  const std::size_t to = synthetic.rfind("</systems>");
  text.insert(text.rfind("</systems>"), synthetic.substr(from, to - from));
  return text;
}

// The share of pixels brighter than the clear's black, in percent.
double litPercent(const QImage& frame) {
  const QImage pixels = frame.convertToFormat(QImage::Format_RGB32);
  long long lit = 0;
  for (int y = 0; y < pixels.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    for (int x = 0; x < pixels.width(); ++x) lit += (line[x] & 0xffffff) != 0 ? 1 : 0;
  }
  return 100.0 * static_cast<double>(lit) / (pixels.width() * pixels.height());
}

// Frames per second of `frame`, each finished before the next begins.
double finishedFramesPerSecond(int frames, const std::function<void()>& frame) {
  frame();
  graphics::gl().glFinish();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) {
    frame();
    graphics::gl().glFinish();
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  return frames / elapsed.count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The frame's own state into the offscreen framebuffer.
class OffscreenTarget : public FrameTarget {
 public:
  explicit OffscreenTarget(graphics::OffscreenFramebuffer& framebuffer)
      : framebuffer_(framebuffer) {}
  void beginFrame() override {
    framebuffer_.bindDrawable();
    graphics::gl().glClearColor(0, 0, 0, 1);
    graphics::gl().glEnable(GL_DEPTH_TEST);
    graphics::gl().glDepthMask(GL_TRUE);
    graphics::gl().glDepthFunc(GL_LESS);
    graphics::gl().glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  void setDepthTest(bool on) override {
    if (on) {
      graphics::gl().glEnable(GL_DEPTH_TEST);
    } else {
      graphics::gl().glDisable(GL_DEPTH_TEST);
    }
  }

 private:
  graphics::OffscreenFramebuffer& framebuffer_;
};

struct Mode {
  const char* name;
  int mode;
  float scale;
};
// Every option of the screen on (the defaults): the Sun's neighbourhood adds the systems'
// names and lines, the far end of the cluster mode the microwave background; 0.1 Gpc is where
// zooming out of the Milky Way lands.
const Mode kModes[] = {{"planetary system 3 AU", kModePlanetarySystem, 3},
                       {"Milky Way 19 kpc", kModeMilkyWay, 19},
                       {"Milky Way 0.05 kpc", kModeMilkyWay, 0.05f},
                       {"galaxy clusters 0.1 Gpc", kModeGalaxyClusters, 0.1f},
                       {"galaxy clusters 5 Gpc", kModeGalaxyClusters, 5},
                       {"galaxy clusters 25 Gpc", kModeGalaxyClusters, 25},
                       {"sky at the Earth", kModeVirtualReality, 2},
                       {"sky, fully turned", kModeVirtualReality, 1}};

// Where the screen's camera starts (the Sun, the Earth, the first orientation): every mode is
// measured from there, so no mode inherits what another one did to the camera.
struct CameraPlace {
  explicit CameraPlace(const UniverseCamera& camera)
      : orientation(camera.userQuarternion),
        galaxyCentre(camera.userCenterMilkyWay),
        systemCentre(camera.userCenterPlanetarySystem) {}
  void apply(UniverseCamera& camera, const Mode& mode) const {
    camera.userQuarternion = orientation;
    camera.userCenterMilkyWay = galaxyCentre;
    camera.userCenterPlanetarySystem = systemCentre;
    camera.userMode = mode.mode;
    camera.userScale = mode.scale;
    camera.lastUserScale = mode.scale;
    camera.animationDirection = kIdle;
    camera.panTimePassed = camera.pinchTimePassed = 1;
    camera.rotateTimePassed = 1;
  }
  gl::Quaternion orientation;
  gl::Vector3 galaxyCentre;
  gl::Vector3 systemCentre;
};

}  // namespace

int main(int argc, char** argv) {
  int frames = 120;
  int windowSeconds = 3;
  // Only the modes whose names hold this text (all by default).
  std::string only;
  QString savePrefix;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--save-prefix") == 0 && i + 1 < argc) {
      savePrefix = QString::fromLocal8Bit(argv[++i]);
    } else if (std::strcmp(argv[i], "--modes") == 0 && i + 1 < argc) {
      only = argv[++i];
    } else if (std::strcmp(argv[i], "--window-seconds") == 0 && i + 1 < argc) {
      windowSeconds = std::max(0, std::atoi(argv[++i]));
    } else {
      frames = std::max(1, std::atoi(argv[i]));
    }
  }
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "xcb", 1);
  graphics::configureGraphicsBeforeApplication();
  QApplication app(argc, argv);
  graphics::BundleFolder::setApplicationRoot(QStringLiteral(HALVORN_BUNDLE_DIR));

  // The real-size catalogue, with the Solar System and the confirmed planets selected (the
  // application's first selection).
  QTemporaryDir documents;
  std::ofstream(QDir(documents.path()).filePath("systems.xml").toStdString(), std::ios::binary)
      << realSizeCatalogue();
  bench::OfflineStore offline(documents.path().toStdString());
  PlanetManager& store = offline.store;
  store.planetListsSelected() = {"Solar System", "Confirmed planets"};
  store.updateSelected();
  if (store.earth() == nullptr) {
    std::fprintf(stderr, "the catalogue has no Earth\n");
    return 1;
  }

  QOpenGLContext context;
  context.setShareContext(QOpenGLContext::globalShareContext());
  QOffscreenSurface surface;
  if (!context.create() || (surface.create(), !context.makeCurrent(&surface))) {
    std::fprintf(stderr, "no GL ES context: run under a display (xvfb-run -a)\n");
    return 1;
  }
  const QSize size(1280, 800);
  graphics::OffscreenFramebuffer target(size);
  OffscreenTarget frameTarget(target);

  const auto servicesFor = [&](graphics::DrawableSurface* milkyWaySurface) {
    UniverseServices services;
    services.settings = &offline.settings;
    services.folders = &offline.folders;
    services.store = &store;
    services.layers.milkyWay = [milkyWaySurface] {
      auto layer = std::make_unique<graphics::UDEMilkyWay>(graphics::DeviceTraits{false, true});
      layer->setGlkview(milkyWaySurface);
      return layer;
    };
    // The sky with its grids, Sun and Earth, at the fixed attitude (no motion manager here).
    services.layers.virtualReality = [&store]() -> std::unique_ptr<UDEVirtualReality> {
      return std::make_unique<VirtualRealitySky>(
          nullptr, store.earth(), [] { return std::chrono::system_clock::now(); },
          graphics::HalvornSharegroup::defaultSharegroup(), false);
    };
    return services;
  };
  UniverseViewController screen(servicesFor(&target));
  screen.resize(size);
  screen.restoreSavedOptions();
  screen.renderFrame(0, frameTarget);
  const CameraPlace start(screen.camera());

  std::printf("renderer: %s\n",
              reinterpret_cast<const char*>(graphics::gl().glGetString(GL_RENDERER)));
  std::printf("catalogue: %zu systems, %zu planets and moons selected\n", store.systemAll().size(),
              store.planetSelected().size());
  std::printf("%d finished frames each at %dx%d (glFinish after every frame), target %.0f fps\n",
              frames, size.width(), size.height(), kTargetFps);
  const double clearOnly = finishedFramesPerSecond(frames, [&] { frameTarget.beginFrame(); });
  std::printf("%-26s %6.1f fps\n", "clear only", clearOnly);
  bool allDrew = true;
  bool allWithin = true;
  const auto chosen = [&only](const Mode& m) {
    return only.empty() || std::string(m.name).find(only) != std::string::npos;
  };
  for (const Mode& m : kModes) {
    if (!chosen(m)) continue;
    UniverseCamera& camera = screen.camera();
    const auto frame = [&] {
      start.apply(camera, m);
      screen.renderFrame(1.0f / 30, frameTarget);
    };
    for (int i = 0; i < kWarmUpFrames; ++i) frame();
    const double fps = finishedFramesPerSecond(frames, frame);
    const QImage picture = target.toImage();
    const double lit = litPercent(picture);
    const bool within = fps >= kTargetFps;
    allWithin = allWithin && within;
    std::printf("%-26s %6.1f fps (%.2f ms per frame), %5.1f %% of pixels lit  %s\n", m.name, fps,
                1000.0 / fps, lit, within ? "within" : "BELOW 30");
    if (lit <= 0) {
      std::fprintf(stderr, "%s drew nothing: no figure for it\n", m.name);
      allDrew = false;
    }
    if (!savePrefix.isEmpty()) {
      picture.save(savePrefix + QString::number(m.mode) + "-" +
                   QString::number(static_cast<double>(m.scale)) + ".png");
    }
  }

  // The copies of the frame under the on-screen buttons that each window frame reads back, on
  // the Milky Way frame at 19 kpc, alternating with the same frame without them.
  {
    UniverseCamera& camera = screen.camera();
    const Mode milkyWay = kModes[1];
    const auto frame = [&] {
      start.apply(camera, milkyWay);
      screen.renderFrame(1.0f / 30, frameTarget);
    };
    std::vector<double> plain;
    std::vector<double> copied;
    for (int round = 0; round < 3; ++round) {
      plain.push_back(finishedFramesPerSecond(frames, frame));
      copied.push_back(finishedFramesPerSecond(frames, [&] {
        frame();
        screen.keepOverlayBackgrounds();
      }));
    }
    const double lit = litPercent(target.toImage());
    std::printf("overlay copies: %zu areas, on the %s frame (%.1f %% of pixels lit)\n",
                screen.overlayBackgrounds().areas().size(), milkyWay.name, lit);
    std::printf("  without copies %6.1f fps, with copies %6.1f fps (%.2f ms for the copies)\n",
                median(plain), median(copied), 1000.0 / median(copied) - 1000.0 / median(plain));
    if (lit <= 0) {
      std::fprintf(stderr, "the Milky Way frame drew nothing: no figure for the copies\n");
      allDrew = false;
    }
  }

  // The Solar System with every option of the planetary layer on.
  {
    UDEPlanetarySystem& planets = *screen.layers().udePlanetarySystem;
    planets.setOptionUniverseMoons(true);
    planets.setOptionUniverseAsteroids(true);
    planets.setOptionUniverseSpacecrafts(true);
    planets.setOptionUniverseTrails(true);
    planets.setOptionUniverseLabels(true);
    const Mode all{"solar system, all on", kModePlanetarySystem, 3};
    const auto frame = [&] {
      start.apply(screen.camera(), all);
      screen.renderFrame(1.0f / 30, frameTarget);
    };
    for (int i = 0; i < kWarmUpFrames; ++i) frame();
    const double fps = finishedFramesPerSecond(frames, frame);
    const double lit = litPercent(target.toImage());
    std::printf("%-26s %6.1f fps (%.2f ms per frame), %5.1f %% of pixels lit  %s\n", all.name, fps,
                1000.0 / fps, lit, fps >= kTargetFps ? "within" : "BELOW 30");
    allWithin = allWithin && fps >= kTargetFps;
    if (!savePrefix.isEmpty()) target.toImage().save(savePrefix + "all.png");
    planets.setOptionUniverseMoons(false);
    planets.setOptionUniverseAsteroids(false);
    planets.setOptionUniverseSpacecrafts(false);
    planets.setOptionUniverseTrails(false);
    planets.setOptionUniverseLabels(false);
  }
  context.doneCurrent();

  // The screen in its own GL window with its buttons, at the 30 frames a second it asks for:
  // the frames the window presented (drawn and swapped) per second of wall time.
  if (windowSeconds > 0) {
    auto* view = new UniverseGLView;
    UniverseServices services = servicesFor(view->drawable());
    services.glView = view;
    auto* shownScreen = new UniverseViewController(services);
    // In a navigation stack of its own, as the application shows it.
    NavigationController navigation(shownScreen);
    navigation.resize(size);
    navigation.show();
    UniverseViewController& shown = *shownScreen;
    const auto runFor = [](int milliseconds) {
      QElapsedTimer timer;
      timer.start();
      while (timer.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
      }
    };
    runFor(4000);  // the context, the layers' buffers and the fade-ins
    std::printf("presented by the screen's window in %d s each:\n", windowSeconds);
    const CameraPlace windowStart(shown.camera());
    for (const Mode& m : kModes) {
      if (!chosen(m)) continue;
      if (!shown.isSetUp()) {
        std::fprintf(stderr, "the screen's window never drew: no figure for it\n");
        allDrew = false;
        break;
      }
      windowStart.apply(shown.camera(), m);
      runFor(1000);
      const int before = view->framesDrawn();
      QElapsedTimer wall;
      wall.start();
      runFor(windowSeconds * 1000);
      const double fps = (view->framesDrawn() - before) / (wall.nsecsElapsed() / 1e9);
      std::printf("  %-24s %5.1f frames/s  %s\n", m.name, fps,
                  fps >= kTargetFps - 1 ? "within" : "BELOW 30");
    }
    navigation.hide();
  }
  if (!allDrew) return 1;
  return allWithin ? 0 : 2;
}
