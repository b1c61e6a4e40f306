#pragma once

#include <QImage>
#include <QSize>
#include <functional>
#include <memory>

#include "graphics/es1/Es1Context.h"
#include "graphics/es1/Es1Framebuffer.h"

namespace halvorn::graphics::es1 {

// Where an ES 1 view draws: its context and a framebuffer of the view's pixel size, read back
// into a picture that the view paints. The framebuffer is remade when the size changes.
class Es1Surface {
 public:
  // `owner` names the view in log lines.
  Es1Surface(std::unique_ptr<Es1Context> context, const char* owner);
  ~Es1Surface();
  Es1Surface(const Es1Surface&) = delete;
  Es1Surface& operator=(const Es1Surface&) = delete;

  const Es1Context* context() const { return context_.get(); }
  const Es1Framebuffer& framebuffer() const { return framebuffer_; }

  // Runs `work` with the context current (and what was current before put back after); false
  // when the context cannot be made current.
  bool withContext(const std::function<void()>& work) const;

  // Makes the framebuffer `pixels` large (when it is not already), binds it, runs `draw` and
  // reads the picture back; a null picture when nothing could be drawn.
  QImage render(QSize pixels, const std::function<void()>& draw);
  // Forgets the framebuffer, so the next frame makes a new one.
  void destroyFramebuffer();

 private:
  std::unique_ptr<Es1Context> context_;
  const char* owner_;
  Es1Framebuffer framebuffer_;
};

}  // namespace halvorn::graphics::es1
