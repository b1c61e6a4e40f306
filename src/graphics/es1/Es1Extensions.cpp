/*
 * Looks up the framebuffer functions by name on first use and keeps the table for the life of the
 * process; callers test complete() before calling through it.
 */
#include "graphics/es1/Es1Extensions.h"

#define EGL_NO_X11
#include <EGL/egl.h>

namespace halvorn::graphics::es1 {
namespace {

// The function type is deduced from the member, so the cast always fits the member; only the
// spelling of the name ties it to the right GL function.
template <typename Function>
void resolve(Function& function, const char* name) {
  function = reinterpret_cast<Function>(eglGetProcAddress(name));
}

}  // namespace

bool Es1Extensions::complete() const {
  return genFramebuffers && deleteFramebuffers && bindFramebuffer && genRenderbuffers &&
         deleteRenderbuffers && bindRenderbuffer && renderbufferStorage &&
         framebufferRenderbuffer && checkFramebufferStatus;
}

const Es1Extensions& es1Extensions() {
  // Initialisation of a local static runs once even if two threads arrive together. A name EGL
  // does not know stays null from then on.
  static const Es1Extensions extensions = [] {
    Es1Extensions e;
    resolve(e.genFramebuffers, "glGenFramebuffersOES");
    resolve(e.deleteFramebuffers, "glDeleteFramebuffersOES");
    resolve(e.bindFramebuffer, "glBindFramebufferOES");
    resolve(e.genRenderbuffers, "glGenRenderbuffersOES");
    resolve(e.deleteRenderbuffers, "glDeleteRenderbuffersOES");
    resolve(e.bindRenderbuffer, "glBindRenderbufferOES");
    resolve(e.renderbufferStorage, "glRenderbufferStorageOES");
    resolve(e.framebufferRenderbuffer, "glFramebufferRenderbufferOES");
    resolve(e.checkFramebufferStatus, "glCheckFramebufferStatusOES");
    return e;
  }();
  return extensions;
}

}  // namespace halvorn::graphics::es1
