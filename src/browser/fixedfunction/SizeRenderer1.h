#pragma once

#include <memory>

#include "browser/fixedfunction/SizeRenderer.h"
#include "graphics/es1/Es1LayerCache.h"

namespace halvorn {

namespace graphics::es1 {
class OpenGLSphere;
}

// Draws the size comparison with the fixed-function pipeline: one point light at the Sun's
// height in front of the row, the bodies on one shared sphere mesh, the background star sprites
// behind them moving more slowly when panning. What does not spin (the background and the Sun's
// glow) is drawn once and kept until a pan, zoom, resize or option changes it; a frame of the spin
// starts from that copy.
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
  // Everything the frame draws before the first sphere, and what it depends on.
  void renderBackdrop();
  graphics::es1::Es1LayerCache::Key backdropKey() const;

  std::unique_ptr<graphics::es1::OpenGLSphere> sharedSphere_;
  graphics::es1::Es1LayerCache backdrop_;
};

}  // namespace halvorn
