#include "graphics/es1/Es1Framebuffer.h"

#include <cstring>

#include "graphics/GraphicsLog.h"
#include "graphics/es1/Es1Extensions.h"

namespace halvorn::graphics::es1 {
namespace {

constexpr quint32 kOpaque = 0xff000000u;

// Whether the driver reads pixels as BGRA bytes; asked once, with a context current.
bool readsBgra() {
  static const bool bgra = [] {
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return extensions != nullptr && std::strstr(extensions, "GL_EXT_read_format_bgra") != nullptr;
  }();
  return bgra;
}

}  // namespace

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
  const Es1Extensions& f = es1Extensions();
  f.bindFramebuffer(GL_FRAMEBUFFER_OES, framebuffer_);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  // BGRA bytes are the native 32-bit RGB picture of a little-endian machine, the format of an X
  // window's backing store: painting the frame is then a plain copy instead of a conversion of
  // every pixel. The alpha byte is forced to opaque, as that format requires.
  const bool bgra = readsBgra();
  QImage image(size_, bgra ? QImage::Format_RGB32 : QImage::Format_RGBX8888);
  glReadPixels(0, 0, size_.width(), size_.height(), bgra ? GL_BGRA_EXT : GL_RGBA, GL_UNSIGNED_BYTE,
               image.bits());
  if (bgra) {
    for (int y = 0; y < image.height(); ++y) {
      auto* pixel = reinterpret_cast<quint32*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x) pixel[x] |= kOpaque;
    }
  }
  return std::move(image).mirrored(false, true);
}

}  // namespace halvorn::graphics::es1
