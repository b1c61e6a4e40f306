#pragma once

#include <memory>

#include "graphics/GLContextHandle.h"

namespace halvorn::graphics::es1 {

// An OpenGL ES 1.1 context of our own on EGL, for the fixed-function views (Qt makes only ES 2
// and later). It lives on a display of its own on EGL's surfaceless platform, with its own
// rasteriser thread count (see Es1Context.cpp), or where that platform is missing on Qt's X
// display.
// It has no surface: it draws into framebuffer objects.
class Es1Context {
 public:
  // Makes the display every context is made on now, on the calling thread, where it is not made
  // yet (else at the first context): it loads the GL driver. Any thread.
  static void prepareDisplay();

  // A new context, in the share group of `shareWith` when given; null where EGL offers no ES 1.
  static std::unique_ptr<Es1Context> create(const Es1Context* shareWith = nullptr);
  ~Es1Context();
  Es1Context(const Es1Context&) = delete;
  Es1Context& operator=(const Es1Context&) = delete;

  // Makes the context current on this thread without a surface; false when EGL refuses.
  bool makeCurrent() const;
  bool isCurrent() const;
  // Releases the context from this thread when it is current here.
  void doneCurrent() const;

  // The EGL handles (EGLDisplay, EGLContext), for tests and diagnostics.
  void* display() const { return display_; }
  void* handle() const { return context_; }

  // What the owners of this context's GL objects hold: it tells when the context is gone.
  const std::shared_ptr<GLContextHandle>& objectsContext() const { return objectsContext_; }
  // The handle of the ES 1 context of ours current on this thread; null when none is.
  static std::shared_ptr<GLContextHandle> currentObjectsContext();

 private:
  Es1Context(void* display, void* context);

  void* display_;
  void* context_;
  std::shared_ptr<GLContextHandle> objectsContext_;
};

// Makes `context` current for a scope and puts back whatever was current on the thread before
// (on the main thread often Qt's own ES 2 context, whose state Qt trusts). Converts to false when
// the context could not be made current; nothing should be drawn then.
class Es1CurrentScope {
 public:
  explicit Es1CurrentScope(const Es1Context* context);
  ~Es1CurrentScope();
  Es1CurrentScope(const Es1CurrentScope&) = delete;
  Es1CurrentScope& operator=(const Es1CurrentScope&) = delete;

  explicit operator bool() const { return current_; }

 private:
  bool current_ = false;
  void* previousDisplay_ = nullptr;
  void* previousDraw_ = nullptr;
  void* previousRead_ = nullptr;
  void* previousContext_ = nullptr;
  unsigned previousApi_ = 0;
  void* ownDisplay_ = nullptr;
};

}  // namespace halvorn::graphics::es1
