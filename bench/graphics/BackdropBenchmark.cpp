// The main menu's backdrop at 1280 x 800, every frame finished (glFinish) so that the software
// renderer cannot merge frames: offscreen against a frame that draws a cached picture of the
// same size (and a clear, for scale), then in a window of its own, where the frame includes
// presenting it, against a window that repaints a cached picture of the same size. All in this
// run.
#include <time.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLTexture>
#include <QOpenGLTextureBlitter>
#include <QPainter>
#include <QTimer>
#include <QWidget>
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
  for (int i = 0; i < frames; ++i) {
    frame();
    gl().glFinish();
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  return frames / elapsed.count();
}

double processCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

// The widget that shows the view in a window, and a request for its next frame.
QWidget* windowWidget(MainMenuBackdrop& view) { return view.container(); }
void requestBackdropFrame(MainMenuBackdrop& view) { view.requestFrame(); }

// Runs a function at every frame a view reports presented (views of either kind name the signal
// alike, so it is connected by name).
class FrameRelay : public QObject {
  Q_OBJECT
 public:
  explicit FrameRelay(std::function<void()> onFrame) : onFrame_(std::move(onFrame)) {}
 public slots:
  void presented() { onFrame_(); }

 private:
  std::function<void()> onFrame_;
};

struct WindowFrames {
  int frames = 0;
  double cpuMsPerFrame = 0;
  double wallMsPerFrame = 0;
};

// Asks `window` for a frame as soon as the last one was presented, for `milliseconds`, and
// answers the process CPU and wall time per presented frame.
WindowFrames presentedFrames(QWidget& window, QObject& presenter, const char* presentedSignal,
                             const std::function<void()>& requestFrame, int milliseconds) {
  WindowFrames result;
  bool counting = false;
  FrameRelay relay([&] {
    if (counting) ++result.frames;
    QTimer::singleShot(0, &window, requestFrame);
  });
  QObject::connect(&presenter, presentedSignal, &relay, SLOT(presented()));
  window.show();
  QElapsedTimer warmUp;
  warmUp.start();
  requestFrame();
  while (warmUp.elapsed() < 1000) QCoreApplication::processEvents();
  counting = true;
  const double cpu0 = processCpuSeconds();
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < milliseconds) QCoreApplication::processEvents();
  counting = false;
  const double cpu = processCpuSeconds() - cpu0;
  QObject::disconnect(&presenter, presentedSignal, &relay, SLOT(presented()));
  window.hide();
  if (result.frames > 0) {
    result.cpuMsPerFrame = 1000.0 * cpu / result.frames;
    result.wallMsPerFrame = static_cast<double>(timer.elapsed()) / result.frames;
  }
  return result;
}

// A window that repaints a cached picture of the backdrop's size in every frame.
class PictureWindow : public QWidget {
  Q_OBJECT
 public:
  explicit PictureWindow(QImage picture) : picture_(std::move(picture)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
 signals:
  void frameSwapped();

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).drawImage(0, 0, picture_);
    QTimer::singleShot(0, this, &PictureWindow::frameSwapped);
  }

 private:
  QImage picture_;
};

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
  QApplication app(argc, argv);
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

  // The cached picture: the backdrop's own frame as a texture, drawn over the whole target.
  const QImage picture = target.toImage();
  QOpenGLTexture cached(picture.mirrored());
  QOpenGLTextureBlitter blitter;
  blitter.create();

  const double clearOnly = framesPerSecond(frames, [&] {
    target.bindDrawable();
    gl().glClearColor(0, 0, 0, 1);
    gl().glClear(GL_COLOR_BUFFER_BIT);
  });
  const double cachedPicture = framesPerSecond(frames, [&] {
    target.bindDrawable();
    gl().glClearColor(0, 0, 0, 1);
    gl().glClear(GL_COLOR_BUFFER_BIT);
    blitter.bind();
    blitter.blit(cached.textureId(), QMatrix4x4(), QOpenGLTextureBlitter::OriginBottomLeft);
    blitter.release();
  });
  const double backdrop = framesPerSecond(frames, [&] {
    target.bindDrawable();
    renderer.update(1280, 800, nullptr);
    renderer.draw();
  });
  blitter.destroy();
  cached.destroy();
  std::printf("renderer: %s\n", reinterpret_cast<const char*>(gl().glGetString(GL_RENDERER)));
  std::printf("set-up (preload): %.1f ms, first frame: %.1f ms\n", setupMs, firstFrameMs);
  std::printf("offscreen, every frame finished: %d frames at %dx%d\n", frames, size.width(),
              size.height());
  std::printf("  clear only:     %8.1f fps (%.2f ms per frame)\n", clearOnly, 1000.0 / clearOnly);
  std::printf("  cached picture: %8.1f fps (%.2f ms per frame)\n", cachedPicture,
              1000.0 / cachedPicture);
  std::printf("  backdrop:       %8.1f fps (%.2f ms per frame, %.2fx the cached picture)\n",
              backdrop, 1000.0 / backdrop, cachedPicture / backdrop);

  // In a window: the backdrop's own view, each frame presented, against a plain window
  // repainting the picture. The context is released for the windows' own.
  context.doneCurrent();
  const int windowMs = 3000;
  auto* view = new MainMenuBackdrop;  // the container owns it
  QWidget* backdropWindow = windowWidget(*view);
  backdropWindow->resize(size);
  const WindowFrames viewFrames = presentedFrames(
      *backdropWindow, *view, SIGNAL(frameSwapped()), [view] { requestBackdropFrame(*view); },
      windowMs);
  PictureWindow pictureWindow(picture);
  pictureWindow.resize(size);
  const WindowFrames pictureFrames = presentedFrames(
      pictureWindow, pictureWindow, SIGNAL(frameSwapped()), [&] { pictureWindow.update(); },
      windowMs);
  if (viewFrames.frames == 0 || pictureFrames.frames == 0) {
    std::fprintf(stderr, "a window presented no frame\n");
    return 1;
  }
  std::printf("in a window, presented frames over %d ms:\n", windowMs);
  std::printf("  cached picture: %5d frames, %.2f ms CPU, %.2f ms wall per frame\n",
              pictureFrames.frames, pictureFrames.cpuMsPerFrame, pictureFrames.wallMsPerFrame);
  std::printf("  backdrop view:  %5d frames, %.2f ms CPU, %.2f ms wall per frame (%.2fx CPU)\n",
              viewFrames.frames, viewFrames.cpuMsPerFrame, viewFrames.wallMsPerFrame,
              viewFrames.cpuMsPerFrame / pictureFrames.cpuMsPerFrame);
  if (savePath != nullptr) {
    context.makeCurrent(&surface);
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

#include "BackdropBenchmark.moc"
