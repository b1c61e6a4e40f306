#pragma once

#include "graphics/GLObject.h"

namespace halvorn::graphics::es1 {

// GL objects generated in the ES 1 context of ours current on this thread, owned as the ES 2
// ones are and deleted through the ES 1 entry points in that context.
GLBuffer makeEs1Buffer();
GLFramebuffer makeEs1Framebuffer();
GLRenderbuffer makeEs1Renderbuffer();
GLTexture makeEs1Texture();

}  // namespace halvorn::graphics::es1
