/*
 * Generates one GL name per call and wraps it with the handle of the current ES 1 context and a
 * function that deletes it. The context must be current before the call, since both the name and
 * the handle come from whichever one is.
 */
#include "graphics/es1/Es1Objects.h"

#include <GLES/gl.h>

#include "graphics/es1/Es1Context.h"
#include "graphics/es1/Es1Extensions.h"

namespace halvorn::graphics::es1 {

GLBuffer makeEs1Buffer() {
  GLuint name = 0;
  glGenBuffers(1, &name);
  return GLBuffer(name, Es1Context::currentObjectsContext(),
                  [](unsigned n) { glDeleteBuffers(1, &n); });
}

GLFramebuffer makeEs1Framebuffer() {
  GLuint name = 0;
  // The extension's entry points start out null and are not tested here, so complete() must hold
  // first.
  es1Extensions().genFramebuffers(1, &name);
  return GLFramebuffer(name, Es1Context::currentObjectsContext(),
                       [](unsigned n) { es1Extensions().deleteFramebuffers(1, &n); });
}

GLRenderbuffer makeEs1Renderbuffer() {
  GLuint name = 0;
  es1Extensions().genRenderbuffers(1, &name);
  return GLRenderbuffer(name, Es1Context::currentObjectsContext(),
                        [](unsigned n) { es1Extensions().deleteRenderbuffers(1, &n); });
}

GLTexture makeEs1Texture() {
  GLuint name = 0;
  glGenTextures(1, &name);
  return GLTexture(name, Es1Context::currentObjectsContext(),
                   [](unsigned n) { glDeleteTextures(1, &n); });
}

}  // namespace halvorn::graphics::es1
