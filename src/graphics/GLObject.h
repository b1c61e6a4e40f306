#pragma once

#include <memory>
#include <utility>

#include "graphics/GLContextHandle.h"

namespace halvorn::graphics {

// One GL object name and the context it belongs to, moved but never copied. Deleted (by reset or
// by the owner going) in its own context: made current for the call when another is current and
// the previous one put back after; when the context is gone the name is left alone and a line is
// logged, so that nothing of that number is deleted in some other context.
class GLObject {
 public:
  using Deleter = void (*)(unsigned name);

  GLObject() = default;
  GLObject(unsigned name, std::shared_ptr<GLContextHandle> context, Deleter deleter,
           const char* kind)
      : name_(name), context_(std::move(context)), deleter_(deleter), kind_(kind) {}
  ~GLObject() { reset(); }
  GLObject(const GLObject&) = delete;
  GLObject& operator=(const GLObject&) = delete;
  GLObject(GLObject&& other) noexcept { *this = std::move(other); }
  GLObject& operator=(GLObject&& other) noexcept;

  unsigned name() const { return name_; }
  bool isMade() const { return name_ != 0; }
  const GLContextHandle* context() const { return context_.get(); }

  // Deletes the object in its context; the name goes back to 0.
  void reset();

 private:
  unsigned name_ = 0;
  std::shared_ptr<GLContextHandle> context_;
  Deleter deleter_ = nullptr;
  const char* kind_ = "";
};

// The kinds, told apart by type so that a buffer is never handed where a vertex array belongs.
// Each `make` generates one in Qt's ES 2 context current on this thread (buffers, renderbuffers,
// programs and textures are the share group's; vertex arrays and framebuffers that context's own).
template <typename Kind>
class GLOwned : public GLObject {
 public:
  GLOwned() = default;
  GLOwned(unsigned name, std::shared_ptr<GLContextHandle> context, Deleter deleter)
      : GLObject(name, std::move(context), deleter, Kind::kName) {}
  static GLOwned make();
};

struct GLBufferKind {
  static constexpr const char* kName = "buffer";
};
struct GLVertexArrayKind {
  static constexpr const char* kName = "vertex array";
};
struct GLFramebufferKind {
  static constexpr const char* kName = "framebuffer";
};
struct GLRenderbufferKind {
  static constexpr const char* kName = "renderbuffer";
};
struct GLProgramKind {
  static constexpr const char* kName = "program";
};
struct GLTextureKind {
  static constexpr const char* kName = "texture";
};

using GLBuffer = GLOwned<GLBufferKind>;
using GLVertexArray = GLOwned<GLVertexArrayKind>;
using GLFramebuffer = GLOwned<GLFramebufferKind>;
using GLRenderbuffer = GLOwned<GLRenderbufferKind>;
using GLProgram = GLOwned<GLProgramKind>;
using GLTexture = GLOwned<GLTextureKind>;

template <>
GLBuffer GLBuffer::make();
template <>
GLVertexArray GLVertexArray::make();
template <>
GLFramebuffer GLFramebuffer::make();
template <>
GLRenderbuffer GLRenderbuffer::make();
template <>
GLProgram GLProgram::make();
template <>
GLTexture GLTexture::make();

}  // namespace halvorn::graphics
