#include "graphics/es1/Es1Framebuffer.h"

#include "graphics/GraphicsLog.h"
#include "graphics/es1/Es1Extensions.h"
#include "graphics/es1/Es1Objects.h"

namespace halvorn::graphics::es1 {

bool Es1Framebuffer::create(QSize pixels, const char* owner) {
  destroy();
  size_ = pixels.expandedTo(QSize(1, 1));
  const Es1Extensions& f = es1Extensions();
  if (!f.complete()) {
    graphicsLog(QStringLiteral("No framebuffer objects for %1").arg(QLatin1String(owner)));
    return false;
  }
  framebuffer_ = makeEs1Framebuffer();
  renderbuffer_ = makeEs1Renderbuffer();
  f.bindFramebuffer(GL_FRAMEBUFFER_OES, framebuffer_.name());
  f.bindRenderbuffer(GL_RENDERBUFFER_OES, renderbuffer_.name());
  f.renderbufferStorage(GL_RENDERBUFFER_OES, GL_RGBA8_OES, size_.width(), size_.height());
  f.framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES,
                            renderbuffer_.name());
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
  framebuffer_.reset();
  renderbuffer_.reset();
}

void Es1Framebuffer::bind() const {
  const Es1Extensions& f = es1Extensions();
  f.bindFramebuffer(GL_FRAMEBUFFER_OES, framebuffer_.name());
  f.bindRenderbuffer(GL_RENDERBUFFER_OES, renderbuffer_.name());
}

QImage Es1Framebuffer::read() const {
  if (!framebuffer_.isMade()) return {};
  QImage image(size_, QImage::Format_RGBX8888);
  const Es1Extensions& f = es1Extensions();
  f.bindFramebuffer(GL_FRAMEBUFFER_OES, framebuffer_.name());
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  // Rows of RGBA bytes, exactly the layout of the picture's scan lines (width x 4 bytes).
  glReadPixels(0, 0, size_.width(), size_.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
  return std::move(image).mirrored(false, true);
}

}  // namespace halvorn::graphics::es1
