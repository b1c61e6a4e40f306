#pragma once

#include <QImage>
#include <QSize>

#include "graphics/DrawableSurface.h"
#include "graphics/GLObject.h"

namespace halvorn::graphics {

// A colour framebuffer of its own size in the current context, for drawing a view's frame
// without a window (benchmarks, screenshots, tests). Made and used with one context current;
// deleted in it.
class OffscreenFramebuffer : public DrawableSurface {
 public:
  explicit OffscreenFramebuffer(QSize size);
  ~OffscreenFramebuffer() override;
  OffscreenFramebuffer(const OffscreenFramebuffer&) = delete;
  OffscreenFramebuffer& operator=(const OffscreenFramebuffer&) = delete;

  bool isComplete() const { return complete_; }
  QSize size() const { return size_; }
  unsigned framebuffer() const { return framebuffer_.name(); }

  void bindDrawable() override;
  // The framebuffer's pixels, top row first.
  QImage toImage();

 private:
  QSize size_;
  GLRenderbuffer colour_;
  GLFramebuffer framebuffer_;
  bool complete_ = false;
};

}  // namespace halvorn::graphics
