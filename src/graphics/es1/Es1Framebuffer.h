#pragma once

#include <QImage>
#include <QSize>

#include "graphics/GLObject.h"

namespace halvorn::graphics::es1 {

// An OES framebuffer object with one RGBA colour renderbuffer and no depth, the drawable of an
// ES 1 view. Made and used with its context current; deleted in it.
class Es1Framebuffer {
 public:
  Es1Framebuffer() = default;

  // Makes the framebuffer of `pixels` (deleting any former one) and leaves it bound; false,
  // with a log line naming `owner`, when it is not complete.
  bool create(QSize pixels, const char* owner);
  void destroy();
  bool exists() const { return framebuffer_.isMade(); }
  void bind() const;

  unsigned framebuffer() const { return framebuffer_.name(); }
  unsigned renderbuffer() const { return renderbuffer_.name(); }
  QSize size() const { return size_; }

  // The colour buffer as an upright opaque picture (the GL rows run bottom-up).
  QImage read() const;

 private:
  GLFramebuffer framebuffer_;
  GLRenderbuffer renderbuffer_;
  QSize size_;
};

}  // namespace halvorn::graphics::es1
