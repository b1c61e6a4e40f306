// Draws the night sky and the size comparison at 1280 x 800 for a fixed number of frames each,
// as their display links do (draw into the view's framebuffer object, read the picture back),
// and reports frames per second beside the baseline measured in the same run: a frame that only
// clears and reads back (the software renderer defers a clear until something reads the
// framebuffer, so a clear alone measures nothing), and the size comparison at a table row's size
// against the same baseline at that size. Beside the time a frame takes, the processor time it
// costs over all threads. The paint of the read-back picture into a widget-sized image is measured
// on its own.
#include <GLES/gl.h>
#include <time.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "OfflineStore.h"
#include "browser/BrowserContext.h"
#include "browser/DetectionOrbitServices.h"
#include "browser/LinkOpener.h"
#include "browser/fixedfunction/FixedFunctionVisualisations.h"
#include "catalogue/NumberFormat.h"
#include "catalogue/Planet.h"
#include "catalogue/PlanetManager.h"
#include "graphics/Bundle.h"
#include "graphics/es1/Es1Context.h"
#include "graphics/es1/Es1Surface.h"
#include "graphics/es1/GLSharedContextWrapper.h"
#include "platform/ObjectImages.h"

namespace halvorn::bench {
namespace {

// Fills BrowserContext's need for a link opener. Both requests do nothing, so no page can open
// through it during a run.
class NoLinks : public LinkOpener {
 public:
  void openOwnScheme(const QString&) override {}
  void openExternal(const QUrl&) override {}
};

double processCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// What a frame takes: on the clock, and in processor time over all the process's threads (the
// rasteriser's among them), which is what a view drawing all the time costs the machine.
struct FrameCost {
  double fps = 0;
  double cpuMs = 0;
};

FrameCost frameCost(int frames, const std::function<void()>& frame) {
  frame();  // warm-up: buffers, textures and the framebuffer are made at the first frame
  const double cpu0 = processCpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) frame();
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  return {frames / elapsed.count(), 1000.0 * (processCpuSeconds() - cpu0) / frames};
}

// How many pixels of `frame` differ from its first pixel (the cleared background): a view that
// drew nothing is a failed measurement, not a fast one.
long long drawnPixels(const QImage& frame) {
  // A null image has no pixel at (0, 0) to compare with, so it counts as nothing drawn.
  if (frame.isNull()) return 0;
  // The cast to QRgb below needs exactly 32 bits per pixel, whatever format the view handed over.
  const QImage pixels = frame.convertToFormat(QImage::Format_RGB32);
  // The count is of pixels unlike the corner, so a frame of one uniform colour gives 0 whatever
  // that colour is.
  const QRgb background = pixels.pixel(0, 0);
  long long drawn = 0;
  for (int y = 0; y < pixels.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    for (int x = 0; x < pixels.width(); ++x) drawn += line[x] != background ? 1 : 0;
  }
  return drawn;
}

// Puts the failure on stderr under the view's name and leaves it to main() to stop before any
// figure is printed.
bool drewSomething(const char* name, const QImage& frame) {
  const long long drawn = drawnPixels(frame);
  if (drawn == 0) std::fprintf(stderr, "%s drew nothing: no figure for it\n", name);
  return drawn > 0;
}

void report(const char* name, FrameCost cost, FrameCost baseline) {
  std::printf(
      "%-34s %7.1f fps  %6.2f ms per frame  (%+.2f ms over the clear with read-back)  %6.2f ms of "
      "processor time\n",
      name, cost.fps, 1000.0 / cost.fps, 1000.0 / cost.fps - 1000.0 / baseline.fps, cost.cpuMs);
}

}  // namespace
}  // namespace halvorn::bench

int main(int argc, char** argv) {
  using namespace halvorn;
  using namespace halvorn::bench;
  const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  // Made before the timed frames, so that none of them pays for the driver's load.
  graphics::es1::Es1Context::prepareDisplay();

  const char* base = std::getenv("TMPDIR");
  const std::filesystem::path documents = std::filesystem::path(base != nullptr ? base : "/tmp") /
                                          ("halvorn-bench-es1-" + std::to_string(::getpid()));
  std::filesystem::create_directories(documents);
  OfflineStore offline(documents.string());
  PlanetManager& store = offline.store;
  SystemClock& clock = offline.clock;
  Planet* planet = nullptr;
  for (CatalogueBody* body : store.planetAll()) {
    if (body->isPlanet() && body->identifier() == "HD 209458 b") {
      planet = static_cast<Planet*>(body);
    }
  }
  if (planet == nullptr) {
    std::fprintf(stderr, "the bundle's catalogue has no HD 209458 b\n");
    return 1;
  }
  NumberFormat format;
  NoLinks links;
  BrowserContext context(store, format, clock, links);
  NamedImageCache images(QStringLiteral(HALVORN_BUNDLE_DIR "/images"));
  context.images = &images;
  const VisualisationServices services = VisualisationServices::from(context);

  // Textures, stars and meshes come from the bundle, as in the application.
  graphics::BundleFolder::setApplicationRoot(QStringLiteral(HALVORN_BUNDLE_DIR));
  graphics::es1::GLSharedContextWrapper shared;
  if (shared.sharedContext() == nullptr) {
    std::fprintf(stderr, "no OpenGL ES 1 context\n");
    return 1;
  }
  const auto preloadStart = std::chrono::steady_clock::now();
  shared.load();
  const std::chrono::duration<double, std::milli> preload =
      std::chrono::steady_clock::now() - preloadStart;

  const QSize size(1280, 800);
  graphics::es1::Es1Surface surface(shared.newContext(), "bench");
  const auto clear = [] {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  };
  const FrameCost clearAndRead = frameCost(frames, [&] { surface.render(size, clear); });
  // A detail table's preview row, the small frame drawn again and again while its bodies spin.
  const QSize rowSize(1016, 179);
  const FrameCost rowClearAndRead = frameCost(frames, [&] { surface.render(rowSize, clear); });

  const SkyServices skyServices{clock, shared, [] { return nullptr; }, {}, {}};
  std::unique_ptr<EAGLSkyView> skyFull(
      EAGLSkyView::create(services, skyServices, QRect(QPoint(0, 0), size), true));
  std::unique_ptr<EAGLSkyView> skyPreview(
      EAGLSkyView::create(services, skyServices, QRect(QPoint(0, 0), size), false));
  if (!skyFull || !skyPreview) {
    std::fprintf(stderr, "no night-sky view\n");
    return 1;
  }
  skyFull->setPlanet(planet);
  skyPreview->setPlanet(planet);
  const FrameCost skyFullFps = frameCost(frames, [&] { skyFull->drawView(); });
  const FrameCost skyPreviewFps = frameCost(frames, [&] { skyPreview->drawView(); });

  EAGLSizeView sizeFull(services, shared, QRect(QPoint(0, 0), size), true);
  sizeFull.setPlanet(planet);
  const FrameCost sizeFullFps = frameCost(frames, [&] { sizeFull.drawView(); });
  EAGLSizeView sizePreview(services, shared, QRect(QPoint(0, 0), size), false);
  sizePreview.setPlanet(planet);
  const FrameCost sizePreviewFps = frameCost(frames, [&] { sizePreview.drawView(); });
  EAGLSizeView sizeRow(services, shared, QRect(QPoint(0, 0), rowSize), false);
  sizeRow.setPlanet(planet);
  const FrameCost sizeRowFps = frameCost(frames, [&] { sizeRow.drawView(); });

  if (!drewSomething("the night sky", skyFull->lastFrame()) ||
      !drewSomething("the night sky's preview", skyPreview->lastFrame()) ||
      !drewSomething("the size comparison", sizeFull.lastFrame()) ||
      !drewSomething("the size comparison's preview", sizePreview.lastFrame()) ||
      !drewSomething("the size comparison's row", sizeRow.lastFrame())) {
    return 1;
  }
  QImage widget(size, QImage::Format_RGB32);
  const QImage picture = skyFull->lastFrame();
  const double paintFps = frameCost(frames, [&] {
                            QPainter painter(&widget);
                            painter.drawImage(widget.rect(), picture);
                          }).fps;

  QString renderer;
  surface.withContext([&] {
    renderer = QString::fromLatin1(reinterpret_cast<const char*>(glGetString(GL_VERSION))) +
               QStringLiteral(", ") +
               QString::fromLatin1(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  });
  std::printf("renderer: %s; preload %.1f ms\n", qPrintable(renderer), preload.count());
  std::printf("frames: %d at %dx%d\n", frames, size.width(), size.height());
  std::printf("%-34s %7.1f fps  %6.2f ms per frame  %6.2f ms of processor time\n",
              "clear with read-back (baseline)", clearAndRead.fps, 1000.0 / clearAndRead.fps,
              clearAndRead.cpuMs);
  report("night sky, full screen", skyFullFps, clearAndRead);
  report("night sky, preview options", skyPreviewFps, clearAndRead);
  report("size comparison, full screen", sizeFullFps, clearAndRead);
  report("size comparison, preview", sizePreviewFps, clearAndRead);
  std::printf("at %dx%d, a table row:\n", rowSize.width(), rowSize.height());
  std::printf("%-34s %7.1f fps  %6.2f ms per frame  %6.2f ms of processor time\n",
              "clear with read-back (baseline)", rowClearAndRead.fps, 1000.0 / rowClearAndRead.fps,
              rowClearAndRead.cpuMs);
  report("size comparison, preview", sizeRowFps, rowClearAndRead);
  std::printf("%-34s %7.1f fps  %6.2f ms per paint\n", "paint of the picture (QPainter)", paintFps,
              1000.0 / paintFps);
  std::error_code ignored;
  std::filesystem::remove_all(documents, ignored);
  return 0;
}
