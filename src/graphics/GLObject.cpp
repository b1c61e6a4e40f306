/*
 * Pairs each new GL name with a handle to the context it was made in and a deleter. reset() uses
 * that handle to switch context if needed, delete the name and switch back; if the context is gone
 * or cannot be made current, the name is logged and given up.
 */
#include "graphics/GLObject.h"

#include "graphics/GLFunctions.h"
#include "graphics/GraphicsLog.h"

namespace halvorn::graphics {

GLObject& GLObject::operator=(GLObject&& other) noexcept {
  if (this == &other) return *this;
  // Must come first: it needs the old context_ and deleter_, which are overwritten below.
  reset();
  name_ = std::exchange(other.name_, 0);
  context_ = std::move(other.context_);
  deleter_ = other.deleter_;
  kind_ = other.kind_;
  return *this;
}

void GLObject::reset() {
  if (name_ == 0) return;
  // Emptied before the early returns, so a second reset() does nothing whichever way this one
  // ends.
  const unsigned name = std::exchange(name_, 0);
  const std::shared_ptr<GLContextHandle> context = std::move(context_);
  context_.reset();
  if (context == nullptr || !context->isAlive()) {
    graphicsLog(QStringLiteral("GL %1 %2 not deleted: its context is gone")
                    .arg(QLatin1String(kind_))
                    .arg(name));
    return;
  }
  // Has to outlive the deleter_ call, since its destructor puts the previous context back.
  const ContextCurrentScope current(*context);
  if (!current) {
    graphicsLog(QStringLiteral("GL %1 %2 not deleted: its context cannot be made current")
                    .arg(QLatin1String(kind_))
                    .arg(name));
    return;
  }
  deleter_(name);
}

namespace {

template <typename Owned>
Owned made(unsigned name, bool shareGroupWide, GLObject::Deleter deleter) {
  return Owned(name, currentQtContextHandle(shareGroupWide), deleter);
}

}  // namespace

template <>
GLBuffer GLBuffer::make() {
  GLuint name = 0;
  gl().glGenBuffers(1, &name);
  // gl() is looked up when the deleter runs, so it reaches whichever context of the share group
  // reset() made current.
  return made<GLBuffer>(name, true, [](unsigned n) { gl().glDeleteBuffers(1, &n); });
}

template <>
GLVertexArray GLVertexArray::make() {
  GLuint name = 0;
  gl().glGenVertexArrays(1, &name);
  // Not group-wide: name 3 in another context can be a different vertex array.
  return made<GLVertexArray>(name, false, [](unsigned n) { gl().glDeleteVertexArrays(1, &n); });
}

template <>
GLFramebuffer GLFramebuffer::make() {
  GLuint name = 0;
  gl().glGenFramebuffers(1, &name);
  return made<GLFramebuffer>(name, false, [](unsigned n) { gl().glDeleteFramebuffers(1, &n); });
}

template <>
GLRenderbuffer GLRenderbuffer::make() {
  GLuint name = 0;
  gl().glGenRenderbuffers(1, &name);
  return made<GLRenderbuffer>(name, true, [](unsigned n) { gl().glDeleteRenderbuffers(1, &n); });
}

template <>
GLProgram GLProgram::make() {
  const GLuint name = gl().glCreateProgram();
  return made<GLProgram>(name, true, [](unsigned n) { gl().glDeleteProgram(n); });
}

template <>
GLTexture GLTexture::make() {
  GLuint name = 0;
  gl().glGenTextures(1, &name);
  return made<GLTexture>(name, true, [](unsigned n) { gl().glDeleteTextures(1, &n); });
}

}  // namespace halvorn::graphics
