#pragma once

#include "graphics/GLWindowView.h"

namespace halvorn::universe {

// What draws into the universe view's GL window: the screen shown at the moment.
class UniverseGLClient {
 public:
  virtual ~UniverseGLClient() = default;
  // With the context current and the drawable bound.
  virtual void paintUniverse() = 0;
};

// The universe view's one GL window, kept for the whole session: its context (and the vertex
// arrays and buffers made in it) outlives the screens that come and go, so coming back to the
// view neither leaks nor draws with objects of a context that is gone.
class UniverseGLView : public graphics::GLWindowView {
  Q_OBJECT

 public:
  void setClient(UniverseGLClient* client) { client_ = client; }
  UniverseGLClient* client() const { return client_; }
  // Runs `work` with the context current (nothing before the window has its context).
  template <typename Work>
  void runWithContext(Work work) {
    withContext(work);
  }
  graphics::DrawableSurface* drawable() { return this; }

 protected:
  void initializeView() override {}
  void paintView() override;

 private:
  UniverseGLClient* client_ = nullptr;
};

}  // namespace halvorn::universe
