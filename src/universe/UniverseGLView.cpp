#include "universe/UniverseGLView.h"

#include "graphics/GLFunctions.h"

namespace halvorn::universe {

void UniverseGLView::paintView() {
  if (client_ != nullptr) {
    client_->paintUniverse();
    return;
  }
  // Between screens: black, never what the last one left.
  graphics::gl().glClearColor(0, 0, 0, 1);
  graphics::gl().glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace halvorn::universe
