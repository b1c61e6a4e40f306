/*
 * Draws into a colour-only renderbuffer of fixed size and reads it back as an image. Construction
 * leaves the framebuffer bound with its viewport set, ready for drawing.
 */
#include "graphics/OffscreenFramebuffer.h"

#include "graphics/GLFunctions.h"

namespace halvorn::graphics {

OffscreenFramebuffer::OffscreenFramebuffer(QSize size) : size_(size) {
  auto& f = gl();
  colour_ = GLRenderbuffer::make();
  f.glBindRenderbuffer(GL_RENDERBUFFER, colour_.name());
  f.glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.width(), size.height());
  framebuffer_ = GLFramebuffer::make();
  f.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.name());
  f.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              colour_.name());
  complete_ = f.glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  f.glViewport(0, 0, size.width(), size.height());
}

OffscreenFramebuffer::~OffscreenFramebuffer() = default;

void OffscreenFramebuffer::bindDrawable() {
  gl().glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.name());
  // The viewport belongs to the context, not the framebuffer, so it is set again with each bind.
  gl().glViewport(0, 0, size_.width(), size_.height());
}

QImage OffscreenFramebuffer::toImage() {
  auto& f = gl();
  f.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.name());
  QImage image(size_, QImage::Format_RGBA8888);
  // Four-byte pixels fill rows without padding, as QImage lays them out: a width of 3 gives 12
  // bytes in both.
  f.glPixelStorei(GL_PACK_ALIGNMENT, 4);
  f.glReadPixels(0, 0, size_.width(), size_.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
  // GL returns the bottom row first and QImage starts at the top, hence the vertical flip.
  return image.mirrored(false, true);
}

}  // namespace halvorn::graphics
