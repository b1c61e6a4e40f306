// On a display the program asks for its OpenGL ES contexts before it makes the application
// object; the session tests make theirs in the test main, so this runs before it, as the program's
// own set-up does. Without it a session on a display gets desktop GL contexts, which the ES shaders
// fail. Qt's offscreen platform, the tests' default, keeps its own contexts.
#include <cstdlib>
#include <cstring>

#include "graphics/GraphicsSetup.h"

namespace {
[[maybe_unused]] const bool kGraphicsPrepared = [] {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform == nullptr || std::strcmp(platform, "xcb") != 0) return false;
  halvorn::graphics::configureGraphicsBeforeApplication();
  return true;
}();
}  // namespace
