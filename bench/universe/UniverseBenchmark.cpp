// Draws the universe screen's frame offscreen at 1280 x 800 for a fixed number of frames in each
// scale mode and reports frames per second, beside the same loop with only the clear (the cost
// of a frame that draws nothing), all measured in this run with glFinish on both sides.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "catalogue/PlanetManager.h"
#include "catalogue/PlanetarySystemObject.h"
#include "catalogue/System.h"
#include "catalogue/SystemClock.h"
#include "graphics/Bundle.h"
#include "graphics/GLFunctions.h"
#include "graphics/GraphicsSetup.h"
#include "graphics/HalvornSharegroup.h"
#include "graphics/OffscreenFramebuffer.h"
#include "support/MemoryEnvironment.h"
#include "universe/UDEPlanetarySystem.h"
#include "universe/UniverseViewController.h"
#include "universe/VirtualRealitySky.h"

using namespace halvorn;
using namespace halvorn::universe;

namespace {

// Whether `frame` has a pixel that is not the clear's black: a mode that drew nothing is a failed
// measurement, not a fast one.
bool drewSomething(const QImage& frame) {
  const QImage pixels = frame.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < pixels.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    for (int x = 0; x < pixels.width(); ++x) {
      if ((line[x] & 0xffffff) != 0) return true;
    }
  }
  return false;
}

double framesPerSecond(int frames, const std::function<void()>& frame) {
  frame();
  graphics::gl().glFinish();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) frame();
  graphics::gl().glFinish();
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  return frames / elapsed.count();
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

}  // namespace

int main(int argc, char** argv) {
  int frames = 120;
  QString savePrefix;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--save-prefix") == 0 && i + 1 < argc) {
      savePrefix = QString::fromLocal8Bit(argv[++i]);
    } else {
      frames = std::max(1, std::atoi(argv[i]));
    }
  }
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "xcb", 1);
  graphics::configureGraphicsBeforeApplication();
  QApplication app(argc, argv);
  graphics::BundleFolder::setApplicationRoot(QStringLiteral(HALVORN_BUNDLE_DIR));

  // The bundle's starting catalogue, with the Solar System and the confirmed planets selected.
  QTemporaryDir documents;
  MemorySettings settings;
  DirectoryFolders folders(documents.path().toStdString(), HALVORN_BUNDLE_DIR);
  MemoryStringTable strings;
  MemoryLogger logger;
  QueueMainThread mainThread;
  SystemClock clock;
  OfflineHttpClient http;
  Environment environment{settings, folders, strings, logger, mainThread, clock, http};
  PlanetManager store(environment, nullptr);
  store.loadData();
  mainThread.runPending();
  store.planetListsSelected() = {"Solar System", "Confirmed planets"};
  store.updateSelected();
  planetManager = &store;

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

  UniverseServices services;
  services.settings = &settings;
  services.folders = &folders;
  services.store = &store;
  services.layers.milkyWay = [&target] {
    auto layer = std::make_unique<graphics::UDEMilkyWay>(graphics::DeviceTraits{false, true});
    layer->setGlkview(&target);
    return layer;
  };
  // The sky with its grids, Sun and Earth, at the fixed attitude (no motion manager here).
  services.layers.virtualReality = [&store]() -> std::unique_ptr<UDEVirtualReality> {
    return std::make_unique<VirtualRealitySky>(
        nullptr, store.earth(), [] { return std::chrono::system_clock::now(); },
        graphics::HalvornSharegroup::defaultSharegroup(), false);
  };
  UniverseViewController screen(services);
  screen.resize(size);
  screen.restoreSavedOptions();
  screen.renderFrame(0, frameTarget);

  const double clearOnly = framesPerSecond(frames, [&] {
    target.bindDrawable();
    graphics::gl().glClearColor(0, 0, 0, 1);
    graphics::gl().glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  });
  std::printf("renderer: %s\n",
              reinterpret_cast<const char*>(graphics::gl().glGetString(GL_RENDERER)));
  std::printf("frames: %d at %dx%d\n", frames, size.width(), size.height());
  std::printf("clear only:            %6.1f fps\n", clearOnly);
  struct Mode {
    const char* name;
    int mode;
    float scale;
  };
  // Every option of the screen on (the defaults); the Sun's neighbourhood and the far end of
  // the cluster mode add the systems' names and lines and the microwave background.
  const Mode modes[] = {{"planetary system 3 AU", kModePlanetarySystem, 3},
                        {"Milky Way 19 kpc", kModeMilkyWay, 19},
                        {"Milky Way 0.05 kpc", kModeMilkyWay, 0.05f},
                        {"galaxy clusters 5 Gpc", kModeGalaxyClusters, 5},
                        {"galaxy clusters 25 Gpc", kModeGalaxyClusters, 25},
                        {"sky at the Earth", kModeVirtualReality, 2},
                        {"sky, fully turned", kModeVirtualReality, 1}};
  for (const Mode& m : modes) {
    UniverseCamera& camera = screen.camera();
    const double fps = framesPerSecond(frames, [&] {
      camera.userMode = m.mode;
      camera.userScale = m.scale;
      camera.animationDirection = kIdle;
      screen.renderFrame(1.0f / 30, frameTarget);
    });
    std::printf("%-22s %6.1f fps (%.2f ms per frame, %.2f ms over the clear)\n", m.name, fps,
                1000.0 / fps, 1000.0 / fps - 1000.0 / clearOnly);
    if (!drewSomething(target.toImage())) {
      std::fprintf(stderr, "%s drew nothing: no figure for it\n", m.name);
      return 1;
    }
    if (!savePrefix.isEmpty()) {
      target.toImage().save(savePrefix + QString::number(m.mode) + "-" +
                            QString::number(static_cast<double>(m.scale)) + ".png");
    }
  }
  // The copies of the frame under the on-screen buttons that each window frame reads back, on
  // top of the Milky Way frame and beside it in this run.
  {
    UniverseCamera& camera = screen.camera();
    const auto milkyWay = [&] {
      camera.userMode = kModeMilkyWay;
      camera.userScale = 19;
      camera.animationDirection = kIdle;
      screen.renderFrame(1.0f / 30, frameTarget);
    };
    const double plain = framesPerSecond(frames, milkyWay);
    const double copied = framesPerSecond(frames, [&] {
      milkyWay();
      screen.keepOverlayBackgrounds();
    });
    // A window's frame ends in a swap that waits for its pixels, as glFinish does here: then
    // the copies no longer cut into the overlap of one frame's drawing with the next.
    // Alternated rounds, so that a busy machine weighs on both sides alike.
    double plainFinished = 0;
    double copiedFinished = 0;
    for (int round = 0; round < 3; ++round) {
      plainFinished += framesPerSecond(frames,
                                       [&] {
                                         milkyWay();
                                         graphics::gl().glFinish();
                                       }) /
                       3;
      copiedFinished += framesPerSecond(frames,
                                        [&] {
                                          milkyWay();
                                          screen.keepOverlayBackgrounds();
                                          graphics::gl().glFinish();
                                        }) /
                        3;
    }
    const double copiesOnly = framesPerSecond(frames, [&] {
      target.bindDrawable();
      graphics::gl().glClearColor(0, 0, 0, 1);
      graphics::gl().glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      screen.keepOverlayBackgrounds();
    });
    // The clear alone may be left undone until something reads the frame: one pixel read makes
    // it happen, so this is the baseline of the copies on their own.
    const double clearRead = framesPerSecond(frames, [&] {
      target.bindDrawable();
      graphics::gl().glClearColor(0, 0, 0, 1);
      graphics::gl().glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      unsigned char pixel[4];
      graphics::gl().glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    });
    std::printf("overlay copies: %zu areas\n", screen.overlayBackgrounds().areas().size());
    std::printf("Milky Way, no copies   %6.1f fps (%.2f ms per frame)\n", plain, 1000.0 / plain);
    std::printf("Milky Way + copies     %6.1f fps (%.2f ms per frame, %.2f ms for the copies)\n",
                copied, 1000.0 / copied, 1000.0 / copied - 1000.0 / plain);
    std::printf("each frame finished:   %6.1f fps without, %6.1f fps with the copies (%.2f ms)\n",
                plainFinished, copiedFinished, 1000.0 / copiedFinished - 1000.0 / plainFinished);
    std::printf("clear + 1 pixel read   %6.1f fps (%.2f ms per frame)\n", clearRead,
                1000.0 / clearRead);
    std::printf("clear + copies         %6.1f fps (%.2f ms per frame, %.2f ms for the copies)\n",
                copiesOnly, 1000.0 / copiesOnly, 1000.0 / copiesOnly - 1000.0 / clearRead);
  }

  // The Solar System with every option of the planetary layer on.
  UDEPlanetarySystem& planets = *screen.layers().udePlanetarySystem;
  planets.setOptionUniverseMoons(true);
  planets.setOptionUniverseAsteroids(true);
  planets.setOptionUniverseSpacecrafts(true);
  planets.setOptionUniverseTrails(true);
  planets.setOptionUniverseLabels(true);
  UniverseCamera& camera = screen.camera();
  const double all = framesPerSecond(frames, [&] {
    camera.userMode = kModePlanetarySystem;
    camera.userScale = 3;
    camera.animationDirection = kIdle;
    screen.renderFrame(1.0f / 30, frameTarget);
  });
  std::printf("%-22s %6.1f fps (%.2f ms per frame, %.2f ms over the clear)\n",
              "solar system, all on", all, 1000.0 / all, 1000.0 / all - 1000.0 / clearOnly);
  // Kepler solves of the last frame's trails: one per position of a planet (the Sun stands
  // still), two per position of a moon (its own orbit and its planet's).
  int trails = 0, solves = 0;
  if (planets.system() != nullptr) {
    for (PlanetarySystemObject* object : planets.system()->planetarySystemObjects()) {
      const PlanetarySystemObjectDisplay* display = planets.displayOf(object);
      if (display == nullptr || !display->psoTrails()) continue;
      const int n = display->positionsLastUpdate();
      trails += n > 1 ? 1 : 0;
      solves += n * (object->isSatellite() ? 2 : 1);
    }
  }
  std::printf("asteroids: %zu, full trails this frame: %d, Kepler solves per frame: %d\n",
              planets.asteroids().size(), trails, solves);
  if (!savePrefix.isEmpty()) target.toImage().save(savePrefix + "all.png");
  planetManager = nullptr;
  return 0;
}
