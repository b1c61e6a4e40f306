/*
 * Wraps each use of the framebuffer in a context switch, so callers need no context current, and
 * turns one draw callback into a picture.
 */
#include "graphics/es1/Es1Surface.h"

namespace halvorn::graphics::es1 {

Es1Surface::Es1Surface(std::unique_ptr<Es1Context> context, const char* owner)
    : context_(std::move(context)), owner_(owner) {}

// Once the names are deleted here, the member's own destructor finds zeros and calls no GL.
Es1Surface::~Es1Surface() {
  // The framebuffer's names belong to this context: delete them with it current.
  withContext([this] { framebuffer_.destroy(); });
}

bool Es1Surface::withContext(const std::function<void()>& work) const {
  if (!context_) return false;
  Es1CurrentScope current(context_.get());
  if (!current) return false;
  work();
  return true;
}

QImage Es1Surface::render(QSize pixels, const std::function<void()>& draw) {
  QImage image;
  withContext([&] {
    // The request is clamped as create() clamps it; otherwise 0 x 600 would never equal the stored
    // 1 x 600 and each frame would rebuild the framebuffer.
    if (!framebuffer_.exists() || framebuffer_.size() != pixels.expandedTo(QSize(1, 1))) {
      framebuffer_.create(pixels, owner_);
    }
    if (!framebuffer_.exists()) return;
    framebuffer_.bind();
    draw();
    image = framebuffer_.read();
  });
  return image;
}

void Es1Surface::destroyFramebuffer() {
  withContext([this] { framebuffer_.destroy(); });
}

}  // namespace halvorn::graphics::es1
