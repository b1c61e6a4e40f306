#pragma once

#include <GLES/gl.h>
#include <GLES/glext.h>

namespace halvorn::graphics::es1 {

// The framebuffer-object entry points of GL_OES_framebuffer_object, which the ES 1 library does
// not export: looked up through EGL once (EGL answers the same address for every context).
struct Es1Extensions {
  PFNGLGENFRAMEBUFFERSOESPROC genFramebuffers = nullptr;
  PFNGLDELETEFRAMEBUFFERSOESPROC deleteFramebuffers = nullptr;
  PFNGLBINDFRAMEBUFFEROESPROC bindFramebuffer = nullptr;
  PFNGLGENRENDERBUFFERSOESPROC genRenderbuffers = nullptr;
  PFNGLDELETERENDERBUFFERSOESPROC deleteRenderbuffers = nullptr;
  PFNGLBINDRENDERBUFFEROESPROC bindRenderbuffer = nullptr;
  PFNGLRENDERBUFFERSTORAGEOESPROC renderbufferStorage = nullptr;
  PFNGLFRAMEBUFFERRENDERBUFFEROESPROC framebufferRenderbuffer = nullptr;
  PFNGLCHECKFRAMEBUFFERSTATUSOESPROC checkFramebufferStatus = nullptr;

  // All present.
  bool complete() const;
};

const Es1Extensions& es1Extensions();

}  // namespace halvorn::graphics::es1
