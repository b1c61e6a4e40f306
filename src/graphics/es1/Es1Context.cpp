#include "graphics/es1/Es1Context.h"

#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <QtGui/qguiapplication_platform.h>

#include <QGuiApplication>
#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>

#include "graphics/GraphicsLog.h"
#include "graphics/es1/ThreadEnvironmentValue.h"

namespace halvorn::graphics::es1 {
namespace {

// Initialising a display that Qt has already initialised is allowed: EGL just reports success
// again.
EGLDisplay initialised(EGLDisplay display) {
  if (display == EGL_NO_DISPLAY) return EGL_NO_DISPLAY;
  EGLint major = 0;
  EGLint minor = 0;
  return eglInitialize(display, &major, &minor) ? display : EGL_NO_DISPLAY;
}

// Qt's X display when the application runs on xcb, where EGL offers no surfaceless display: the
// same EGL display as Qt's EGL integration, so making either side's contexts current never
// crosses GL libraries.
EGLDisplay x11Display() {
  if (qGuiApp == nullptr || QGuiApplication::platformName() != QLatin1String("xcb")) {
    return EGL_NO_DISPLAY;
  }
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->display() == nullptr) return EGL_NO_DISPLAY;
  return initialised(eglGetPlatformDisplay(EGL_PLATFORM_X11_KHR, x11->display(), nullptr));
}

EGLDisplay surfacelessDisplay() {
  return initialised(
      eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr));
}

// The software rasteriser's thread count, read by the driver when it makes a display's screen.
constexpr const char* kRasteriserThreadsVariable = "LP_NUM_THREADS";
// None: the thread that reads a frame back rasterises it. These views draw small offscreen frames
// and read each back at once, so waking and joining a rasteriser thread per core for every frame
// costs more processor time than the work they share (a spinning size row: 8.9 ms of processor
// time a frame with 15 threads, 5.4 ms with none), while a full-screen frame still takes well
// under a refresh interval.
constexpr const char* kRasteriserThreads = "0";

// Chosen once per process, on the first call, on whichever thread asks first. The driver reads
// the thread count when it makes the display's screen, on this thread: only this thread's
// environment says it meanwhile, so that Qt's display keeps the driver's own count and the
// process's environment never changes. A count the user chose is left alone.
EGLDisplay es1Display() {
  static EGLDisplay display = [] {
    std::optional<ThreadEnvironmentValue> threads;
    if (std::getenv(kRasteriserThreadsVariable) == nullptr) {
      threads.emplace(kRasteriserThreadsVariable, kRasteriserThreads);
    }
    EGLDisplay chosen = surfacelessDisplay();
    threads.reset();
    if (chosen == EGL_NO_DISPLAY) chosen = x11Display();
    if (chosen == EGL_NO_DISPLAY) graphicsLog(QStringLiteral("No EGL display for OpenGL ES 1"));
    return chosen;
  }();
  return display;
}

EGLConfig es1Config(EGLDisplay display) {
  // Surface type 0 matches every config: the context only ever draws into framebuffer objects.
  const EGLint attributes[] = {EGL_RENDERABLE_TYPE,
                               EGL_OPENGL_ES_BIT,
                               EGL_SURFACE_TYPE,
                               0,
                               EGL_RED_SIZE,
                               8,
                               EGL_GREEN_SIZE,
                               8,
                               EGL_BLUE_SIZE,
                               8,
                               EGL_ALPHA_SIZE,
                               8,
                               EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  // EGL reports success even when no config matches, so the count has to be checked as well. The
  // sizes of 8 bits are minimums.
  if (!eglChooseConfig(display, attributes, &config, 1, &count) || count < 1) return nullptr;
  return config;
}

// An ES 1 context as its objects' owners see it; told by the context when it goes.
class Es1ObjectsContext final : public GLContextHandle {
 public:
  Es1ObjectsContext(EGLDisplay display, EGLContext context)
      : display_(display), context_(context) {}

  bool isAlive() const override { return alive_.load(); }
  bool isCurrent() const override { return isAlive() && eglGetCurrentContext() == context_; }
  bool makeCurrent() override {
    if (!isAlive()) return false;
    eglBindAPI(EGL_OPENGL_ES_API);
    return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE;
  }
  void gone() { alive_ = false; }

 private:
  EGLDisplay display_;
  EGLContext context_;
  std::atomic<bool> alive_{true};
};

// The living contexts by EGL handle, for finding the handle of the current one.
std::mutex& registryMutex() {
  static std::mutex mutex;
  return mutex;
}

std::map<EGLContext, std::weak_ptr<GLContextHandle>>& registry() {
  static std::map<EGLContext, std::weak_ptr<GLContextHandle>> contexts;
  return contexts;
}

}  // namespace

void Es1Context::prepareDisplay() { es1Display(); }

Es1Context::Es1Context(void* display, void* context)
    : display_(display),
      context_(context),
      objectsContext_(std::make_shared<Es1ObjectsContext>(display, context)) {
  std::lock_guard lock(registryMutex());
  registry()[context_] = objectsContext_;
}

std::shared_ptr<GLContextHandle> Es1Context::currentObjectsContext() {
  EGLContext current = eglGetCurrentContext();
  if (current == EGL_NO_CONTEXT) return nullptr;
  std::lock_guard lock(registryMutex());
  const auto found = registry().find(current);
  return found == registry().end() ? nullptr : found->second.lock();
}

std::unique_ptr<Es1Context> Es1Context::create(const Es1Context* shareWith) {
  EGLDisplay display = es1Display();
  if (display == EGL_NO_DISPLAY) return nullptr;
  EGLConfig config = es1Config(display);
  if (config == nullptr) return nullptr;
  // eglCreateContext makes a context for the API bound on this thread, so ES is bound for the call
  // and the former API put back before the result is tested, on success and failure alike.
  const EGLenum previousApi = eglQueryAPI();
  if (!eglBindAPI(EGL_OPENGL_ES_API)) return nullptr;
  const EGLint attributes[] = {EGL_CONTEXT_CLIENT_VERSION, 1, EGL_NONE};
  // EGL shares objects only between contexts of one display, which holds here because es1Display()
  // gives the same answer each time.
  EGLContext share = shareWith != nullptr ? shareWith->context_ : EGL_NO_CONTEXT;
  EGLContext context = eglCreateContext(display, config, share, attributes);
  eglBindAPI(previousApi);
  if (context == EGL_NO_CONTEXT) return nullptr;
  return std::unique_ptr<Es1Context>(new Es1Context(display, context));
}

Es1Context::~Es1Context() {
  {
    std::lock_guard lock(registryMutex());
    registry().erase(context_);
  }
  static_cast<Es1ObjectsContext&>(*objectsContext_).gone();
  doneCurrent();
  eglDestroyContext(display_, context_);
}

bool Es1Context::makeCurrent() const {
  eglBindAPI(EGL_OPENGL_ES_API);
  // With no surface there is no default framebuffer to draw on: a framebuffer object must be bound
  // before drawing.
  return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE;
}

bool Es1Context::isCurrent() const { return eglGetCurrentContext() == context_; }

void Es1Context::doneCurrent() const {
  // The test keeps a call on an idle context from releasing some other context that is current
  // here.
  if (isCurrent()) eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

Es1CurrentScope::Es1CurrentScope(const Es1Context* context) {
  // The record must be taken before makeCurrent(), which changes both the bound API and the
  // current context.
  previousApi_ = eglQueryAPI();
  previousDisplay_ = eglGetCurrentDisplay();
  previousContext_ = eglGetCurrentContext();
  previousDraw_ = eglGetCurrentSurface(EGL_DRAW);
  previousRead_ = eglGetCurrentSurface(EGL_READ);
  if (context == nullptr) return;
  ownDisplay_ = context->display();
  current_ = context->makeCurrent();
}

Es1CurrentScope::~Es1CurrentScope() {
  // The former context returns with its own display and surfaces, even if ours was never made
  // current.
  if (previousContext_ != EGL_NO_CONTEXT) {
    eglBindAPI(previousApi_);
    eglMakeCurrent(previousDisplay_, previousDraw_, previousRead_, previousContext_);
  } else if (current_) {
    // Nothing was current before, so previousDisplay_ is EGL_NO_DISPLAY and our own display is
    // needed. The release acts on the bound API, still ES from makeCurrent(), so the former API is
    // bound only afterwards.
    eglMakeCurrent(ownDisplay_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  }
  eglBindAPI(previousApi_);
}

}  // namespace halvorn::graphics::es1
