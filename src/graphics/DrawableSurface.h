#pragma once

namespace halvorn::graphics {

// The framebuffer a view draws its frame into. A layer that renders into a framebuffer of its
// own binds the view's drawable again through this (a QOpenGLWidget draws into its own
// framebuffer object, never framebuffer 0).
class DrawableSurface {
 public:
  virtual ~DrawableSurface() = default;
  // Binds the view's framebuffer and sets the viewport to the whole of it.
  virtual void bindDrawable() = 0;
};

}  // namespace halvorn::graphics
