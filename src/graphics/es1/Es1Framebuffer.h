#pragma once

#include <QImage>
#include <QSize>

namespace halvorn::graphics::es1 {

// An OES framebuffer object with one RGBA colour renderbuffer and no depth, the drawable of an
// ES 1 view. Made, used and deleted with its context current.
class Es1Framebuffer {
 public:
  Es1Framebuffer() = default;
  ~Es1Framebuffer();
  Es1Framebuffer(const Es1Framebuffer&) = delete;
  Es1Framebuffer& operator=(const Es1Framebuffer&) = delete;

  // Makes the framebuffer of `pixels` (deleting any former one) and leaves it bound; false,
  // with a log line naming `owner`, when it is not complete.
  bool create(QSize pixels, const char* owner);
  void destroy();
  bool exists() const { return framebuffer_ != 0; }
  void bind() const;

  unsigned framebuffer() const { return framebuffer_; }
  unsigned renderbuffer() const { return renderbuffer_; }
  QSize size() const { return size_; }

  // The colour buffer as an upright opaque picture (the GL rows run bottom-up).
  QImage read() const;

 private:
  unsigned framebuffer_ = 0;
  unsigned renderbuffer_ = 0;
  QSize size_;
};

}  // namespace halvorn::graphics::es1
