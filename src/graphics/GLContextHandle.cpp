#include "graphics/GLContextHandle.h"

#define EGL_NO_X11
#include <EGL/egl.h>
#include <QtGui/qopenglcontext_platform.h>

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QPointer>
#include <QThread>

namespace halvorn::graphics {
namespace {

// Qt's record of the current context, when EGL agrees with it: an ES 1 context of ours made
// current directly through EGL leaves Qt's record behind.
QOpenGLContext* currentQtContext() {
  QOpenGLContext* current = QOpenGLContext::currentContext();
  if (current == nullptr) return nullptr;
  auto* egl = current->nativeInterface<QNativeInterface::QEGLContext>();
  if (egl != nullptr && egl->nativeContext() != eglGetCurrentContext()) return nullptr;
  return current;
}

// Qt's context of a handle, made current on a small offscreen surface of its own when it is not
// current: the view's window may be gone by then, and any surface of the format will do.
class QtContextHandle final : public GLContextHandle {
 public:
  QtContextHandle(QOpenGLContext* context, bool shareGroupWide)
      : context_(context), group_(context->shareGroup()), shareGroupWide_(shareGroupWide) {}

  bool isAlive() const override { return usable() != nullptr; }

  bool isCurrent() const override {
    QOpenGLContext* current = currentQtContext();
    if (current == nullptr) return false;
    if (current == context_.data()) return true;
    return shareGroupWide_ && !group_.isNull() && current->shareGroup() == group_.data();
  }

  bool makeCurrent() override {
    QOpenGLContext* context = usable();
    if (context == nullptr) return false;
    if (surface_ == nullptr || surface_->format() != context->format()) {
      surface_ = std::make_unique<QOffscreenSurface>();
      surface_->setFormat(context->format());
      surface_->create();
    }
    return context->makeCurrent(surface_.get());
  }

 private:
  // The context to delete in: its own while it lives (on this thread: a context is made current
  // only on its own), else (group-wide) one of the group's living on this thread, Qt's global
  // share context first.
  QOpenGLContext* usable() const {
    if (!context_.isNull() && context_->isValid() &&
        context_->thread() == QThread::currentThread()) {
      return context_.data();
    }
    if (!shareGroupWide_ || group_.isNull()) return nullptr;
    QOpenGLContext* global = QOpenGLContext::globalShareContext();
    if (global != nullptr && global->shareGroup() == group_.data() && global->isValid() &&
        global->thread() == QThread::currentThread()) {
      return global;
    }
    for (QOpenGLContext* share : group_->shares()) {
      if (share->isValid() && share->thread() == QThread::currentThread()) return share;
    }
    return nullptr;
  }

  QPointer<QOpenGLContext> context_;
  QPointer<QOpenGLContextGroup> group_;
  bool shareGroupWide_;
  std::unique_ptr<QOffscreenSurface> surface_;
};

}  // namespace

std::shared_ptr<GLContextHandle> currentQtContextHandle(bool shareGroupWide) {
  QOpenGLContext* current = currentQtContext();
  if (current == nullptr) return nullptr;
  return std::make_shared<QtContextHandle>(current, shareGroupWide);
}

// Qt keeps its own record of the current context beside EGL's: both are put back, Qt's through
// Qt so that its record stays true, EGL's directly when an EGL context of our own was current.
struct ContextCurrentScope::Previous {
  QPointer<QOpenGLContext> qtContext;
  QSurface* qtSurface = nullptr;
  EGLenum api = EGL_OPENGL_ES_API;
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLSurface draw = EGL_NO_SURFACE;
  EGLSurface read = EGL_NO_SURFACE;
  EGLContext context = EGL_NO_CONTEXT;
};

ContextCurrentScope::ContextCurrentScope(GLContextHandle& context) {
  if (context.isCurrent()) {
    current_ = true;
    return;
  }
  previous_ = std::make_unique<Previous>();
  Previous& p = *previous_;
  p.qtContext = QOpenGLContext::currentContext();
  p.qtSurface = p.qtContext.isNull() ? nullptr : p.qtContext->surface();
  p.api = eglQueryAPI();
  p.display = eglGetCurrentDisplay();
  p.draw = eglGetCurrentSurface(EGL_DRAW);
  p.read = eglGetCurrentSurface(EGL_READ);
  p.context = eglGetCurrentContext();
  switched_ = true;
  current_ = context.makeCurrent();
}

ContextCurrentScope::~ContextCurrentScope() {
  if (!switched_) return;
  const Previous& p = *previous_;
  QOpenGLContext* nowQt = QOpenGLContext::currentContext();
  if (!p.qtContext.isNull() && p.qtSurface != nullptr) {
    p.qtContext->makeCurrent(p.qtSurface);
  } else if (nowQt != nullptr) {
    nowQt->doneCurrent();
  }
  if (p.context != EGL_NO_CONTEXT) {
    if (eglGetCurrentContext() != p.context) {
      eglBindAPI(p.api);
      eglMakeCurrent(p.display, p.draw, p.read, p.context);
    }
  } else if (eglGetCurrentContext() != EGL_NO_CONTEXT) {
    eglMakeCurrent(eglGetCurrentDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  }
  eglBindAPI(p.api);
}

}  // namespace halvorn::graphics
