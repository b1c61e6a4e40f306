/*
 * Builds an offscreen colour target, binds it for drawing and copies its pixels into a QImage. The
 * GL names are the state everything turns on: zero means there is no object, and destroy() returns
 * to that state, so it can be called repeatedly. The names mean something only in the context that
 * made them, which must be current for each GL call here.
 */
#include "graphics/es1/Es1Framebuffer.h"

#include "graphics/GraphicsLog.h"
#include "graphics/es1/Es1Extensions.h"

namespace halvorn::graphics::es1 {

Es1Framebuffer::~Es1Framebuffer() { destroy(); }

bool Es1Framebuffer::create(QSize pixels, const char* owner) {
  // Without this the new names would overwrite the old ones and the old objects would leak.
  destroy();
  // A renderbuffer without area cannot be complete, so each side is at least 1: a request for 0 x
  // 600 becomes 1 x 600, and size() reports that.
  size_ = pixels.expandedTo(QSize(1, 1));
  const Es1Extensions& f = es1Extensions();
  if (!f.complete()) {
    graphicsLog(QStringLiteral("No framebuffer objects for %1").arg(QLatin1String(owner)));
    return false;
  }
  f.genFramebuffers(1, &framebuffer_);
  f.genRenderbuffers(1, &renderbuffer_);
  // Storage and attachment act on whatever is bound, so both objects are bound before either step.
  f.bindFramebuffer(GL_FRAMEBUFFER_OES, framebuffer_);
  f.bindRenderbuffer(GL_RENDERBUFFER_OES, renderbuffer_);
  f.renderbufferStorage(GL_RENDERBUFFER_OES, GL_RGBA8_OES, size_.width(), size_.height());
  f.framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES,
                            renderbuffer_);
  const GLenum status = f.checkFramebufferStatus(GL_FRAMEBUFFER_OES);
  if (status != GL_FRAMEBUFFER_COMPLETE_OES) {
    graphicsLog(QStringLiteral("failed to make complete framebuffer (%1, %2) object for %3 %4")
                    .arg(size_.width())
                    .arg(size_.height())
                    .arg(QLatin1String(owner))
                    .arg(status, 0, 16));
    return false;
  }
  return true;
}

void Es1Framebuffer::destroy() {
  const Es1Extensions& f = es1Extensions();
  // The zero tests also guard the function pointers: where the extension is missing they are null,
  // but then no name was ever generated and neither call is reached.
  if (framebuffer_ != 0) f.deleteFramebuffers(1, &framebuffer_);
  if (renderbuffer_ != 0) f.deleteRenderbuffers(1, &renderbuffer_);
  framebuffer_ = 0;
  renderbuffer_ = 0;
}

void Es1Framebuffer::bind() const {
  const Es1Extensions& f = es1Extensions();
  f.bindFramebuffer(GL_FRAMEBUFFER_OES, framebuffer_);
  f.bindRenderbuffer(GL_RENDERBUFFER_OES, renderbuffer_);
}

QImage Es1Framebuffer::read() const {
  if (framebuffer_ == 0) return {};
  QImage image(size_, QImage::Format_RGBX8888);
  const Es1Extensions& f = es1Extensions();
  f.bindFramebuffer(GL_FRAMEBUFFER_OES, framebuffer_);
  // A row of 4-byte pixels is a multiple of 4 already, so this alignment adds no padding: 3 pixels
  // take 12 bytes.
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  // Rows of RGBA bytes, exactly the layout of the picture's scan lines (width x 4 bytes).
  glReadPixels(0, 0, size_.width(), size_.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
  // Flips top to bottom only. The framebuffer stays bound after the read.
  return std::move(image).mirrored(false, true);
}

}  // namespace halvorn::graphics::es1
