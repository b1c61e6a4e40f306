// Draws the main menu's backdrop offscreen at 1280 x 800 for a fixed number of frames and
// reports frames per second, beside the same loop with only the clear (the cost of a frame
// that draws nothing), both measured in this run.
#include <QGuiApplication>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "graphics/Bundle.h"
#include "graphics/GLFunctions.h"
#include "graphics/GraphicsSetup.h"
#include "graphics/MainMenuBackdrop.h"
#include "graphics/OffscreenFramebuffer.h"

using namespace halvorn::graphics;

namespace {

double framesPerSecond(int frames, const std::function<void()>& frame) {
  frame();  // warm-up: programs, textures and buffers are made at the first frame
  gl().glFinish();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) frame();
  gl().glFinish();
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  return frames / elapsed.count();
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 120;
  const char* savePath = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--save") == 0 && i + 1 < argc) {
      savePath = argv[++i];
    } else {
      frames = std::max(1, std::atoi(argv[i]));
    }
  }
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "xcb", 1);
  configureGraphicsBeforeApplication();
  QGuiApplication app(argc, argv);
  // The application hands its bundle to the graphics module at start-up; here it is the source's.
  BundleFolder::setApplicationRoot(QStringLiteral(HALVORN_BUNDLE_DIR));

  QOpenGLContext context;
  context.setShareContext(QOpenGLContext::globalShareContext());
  QOffscreenSurface surface;
  if (!context.create() || (surface.create(), !context.makeCurrent(&surface))) {
    std::fprintf(stderr, "no GL ES context: run under a display (xvfb-run -a)\n");
    return 1;
  }
  const QSize size(1280, 800);
  OffscreenFramebuffer target(size);
  MainMenuBackdropRenderer renderer(&target, DeviceTraits{false, true});
  // Start-up: the preload of the cube maps and atlases, then the first frame, which compiles the
  // programs, loads the layer's textures and builds the star buffer.
  auto since = std::chrono::steady_clock::now();
  auto elapsedMs = [&since] {
    const std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - since;
    since = std::chrono::steady_clock::now();
    return ms.count();
  };
  renderer.setupOpenGL();
  gl().glFinish();
  const double setupMs = elapsedMs();
  target.bindDrawable();
  renderer.update(1280, 800, nullptr);
  renderer.draw();
  gl().glFinish();
  const double firstFrameMs = elapsedMs();

  const double clearOnly = framesPerSecond(frames, [&] {
    target.bindDrawable();
    gl().glClearColor(0, 0, 0, 1);
    gl().glClear(GL_COLOR_BUFFER_BIT);
  });
  const double backdrop = framesPerSecond(frames, [&] {
    target.bindDrawable();
    renderer.update(1280, 800, nullptr);
    renderer.draw();
  });
  std::printf("renderer: %s\n", reinterpret_cast<const char*>(gl().glGetString(GL_RENDERER)));
  std::printf("set-up (preload): %.1f ms, first frame: %.1f ms\n", setupMs, firstFrameMs);
  std::printf("frames: %d at %dx%d\n", frames, size.width(), size.height());
  std::printf("clear only: %.1f fps\n", clearOnly);
  std::printf("backdrop:   %.1f fps (%.2f ms per frame, %.2f ms over the clear)\n", backdrop,
              1000.0 / backdrop, 1000.0 / backdrop - 1000.0 / clearOnly);
  if (savePath != nullptr) {
    target.bindDrawable();
    renderer.update(1280, 800, nullptr);
    renderer.draw();
    if (!target.toImage().save(QString::fromLocal8Bit(savePath))) {
      std::fprintf(stderr, "could not write %s\n", savePath);
      return 1;
    }
  }
  return 0;
}
