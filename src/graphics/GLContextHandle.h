#pragma once

#include <memory>

namespace halvorn::graphics {

// What a GL object's owner needs to know of the context its name belongs to, whichever kind of
// context that is (Qt's ES 2 contexts, our own EGL ES 1 contexts). Used on the thread that made
// the object.
class GLContextHandle {
 public:
  virtual ~GLContextHandle() = default;

  // The context (or, for objects shared in a group, some context of its group) still exists.
  virtual bool isAlive() const = 0;
  // A call made now on this thread reaches the objects of this context.
  virtual bool isCurrent() const = 0;
  // Makes it current on this thread; false when that fails or it is gone.
  virtual bool makeCurrent() = 0;
};

// The handle of Qt's context current on this thread; null without one. With `shareGroupWide`
// (buffers, renderbuffers, programs, textures: objects of the share group) any context of the
// group will do once the current one is gone; otherwise (vertex arrays, framebuffers) only the
// context itself.
std::shared_ptr<GLContextHandle> currentQtContextHandle(bool shareGroupWide);

// Makes `context` current for a scope unless it already is, and afterwards puts back whatever
// was current on this thread (a Qt context with its surface, or a bare EGL context). Converts to
// false when the context could not be made current.
class ContextCurrentScope {
 public:
  explicit ContextCurrentScope(GLContextHandle& context);
  ~ContextCurrentScope();
  ContextCurrentScope(const ContextCurrentScope&) = delete;
  ContextCurrentScope& operator=(const ContextCurrentScope&) = delete;

  explicit operator bool() const { return current_; }

 private:
  bool current_ = false;
  bool switched_ = false;
  struct Previous;
  std::unique_ptr<Previous> previous_;
};

}  // namespace halvorn::graphics
