#pragma once

#include <memory>

#include "browser/SizeRenderer.h"

namespace halvorn {

namespace graphics::es1 {
class OpenGLSphere;
}

// Draws the size comparison with the fixed-function pipeline: one point light at the Sun's
// height in front of the row, the bodies on one shared sphere mesh, the background star sprites
// behind them moving more slowly when panning.
class SizeRenderer1 : public SizeRenderer {
 public:
  SizeRenderer1(bool fullscreen, const VisualisationServices& services,
                graphics::es1::GLSharedContextWrapper& shared);
  ~SizeRenderer1() override;

  // Lights, material and the shared sphere for a framebuffer of width x height.
  void initializeFrameBuffer() override;
  void destroyBuffers() override;
  void render() override;
  void renderBackground();

 private:
  std::unique_ptr<graphics::es1::OpenGLSphere> sharedSphere_;
};

}  // namespace halvorn
