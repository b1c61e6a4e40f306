#include "graphics/es1/Es1Context.h"

#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <QtGui/qguiapplication_platform.h>

#include <QGuiApplication>
#include <cstdlib>

#include "graphics/GraphicsLog.h"

namespace halvorn::graphics::es1 {
namespace {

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

// A display of our own, so that its thread count is ours and Qt's display keeps its own. The
// variable is set only while the screen is made, and a value the user chose is left alone.
EGLDisplay ownDisplay() {
  const bool chosenByUser = std::getenv(kRasteriserThreadsVariable) != nullptr;
  if (!chosenByUser) setenv(kRasteriserThreadsVariable, kRasteriserThreads, 1);
  EGLDisplay display = surfacelessDisplay();
  if (!chosenByUser) unsetenv(kRasteriserThreadsVariable);
  return display;
}

// Chosen once per process, on the first call (on the main thread, where Qt is asked).
EGLDisplay es1Display() {
  static EGLDisplay display = [] {
    EGLDisplay chosen = ownDisplay();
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
  if (!eglChooseConfig(display, attributes, &config, 1, &count) || count < 1) return nullptr;
  return config;
}

}  // namespace

std::unique_ptr<Es1Context> Es1Context::create(const Es1Context* shareWith) {
  EGLDisplay display = es1Display();
  if (display == EGL_NO_DISPLAY) return nullptr;
  EGLConfig config = es1Config(display);
  if (config == nullptr) return nullptr;
  const EGLenum previousApi = eglQueryAPI();
  if (!eglBindAPI(EGL_OPENGL_ES_API)) return nullptr;
  const EGLint attributes[] = {EGL_CONTEXT_CLIENT_VERSION, 1, EGL_NONE};
  EGLContext share = shareWith != nullptr ? shareWith->context_ : EGL_NO_CONTEXT;
  EGLContext context = eglCreateContext(display, config, share, attributes);
  eglBindAPI(previousApi);
  if (context == EGL_NO_CONTEXT) return nullptr;
  return std::unique_ptr<Es1Context>(new Es1Context(display, context));
}

Es1Context::~Es1Context() {
  doneCurrent();
  eglDestroyContext(display_, context_);
}

bool Es1Context::makeCurrent() const {
  eglBindAPI(EGL_OPENGL_ES_API);
  return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE;
}

bool Es1Context::isCurrent() const { return eglGetCurrentContext() == context_; }

void Es1Context::doneCurrent() const {
  if (isCurrent()) eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

Es1CurrentScope::Es1CurrentScope(const Es1Context* context) {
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
  if (previousContext_ != EGL_NO_CONTEXT) {
    eglBindAPI(previousApi_);
    eglMakeCurrent(previousDisplay_, previousDraw_, previousRead_, previousContext_);
  } else if (current_) {
    eglMakeCurrent(ownDisplay_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  }
  eglBindAPI(previousApi_);
}

}  // namespace halvorn::graphics::es1
