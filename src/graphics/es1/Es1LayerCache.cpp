/*
 * Copies the bound framebuffer's colour into a texture and later paints it back as one quad over
 * the viewport. A frame tries restore() first; on false it draws the backdrop and calls keep()
 * before drawing anything over it, because keep() copies whatever the framebuffer holds at that
 * moment. The key and size that keep() stores decide whether the next restore() succeeds.
 */
#include "graphics/es1/Es1LayerCache.h"

#include <GLES/gl.h>

#include <cstring>

namespace halvorn::graphics::es1 {
namespace {

// A texture of the framebuffer's own size needs textures of any size.
bool npotTextures() {
  static const bool npot = [] {
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return extensions != nullptr && std::strstr(extensions, "GL_OES_texture_npot") != nullptr;
  }();
  return npot;
}

}  // namespace

Es1LayerCache::~Es1LayerCache() {
  if (texture_ != 0) glDeleteTextures(1, &texture_);
}

bool Es1LayerCache::restore(const Key& key, int width, int height) const {
  // An empty key means nothing is kept, so a backdrop kept under an empty key is never restored.
  if (texture_ == 0 || key_.empty() || key != key_ || width != width_ || height != height_) {
    return false;
  }
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glDisable(GL_LIGHTING);
  glDisable(GL_BLEND);
  glEnable(GL_TEXTURE_2D);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // The viewport's corners: every pixel centre samples the middle of its own texel.
  const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
  const float texels[] = {0, 0, 1, 0, 0, 1, 1, 1};
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glVertexPointer(2, GL_FLOAT, 0, corners);
  glTexCoordPointer(2, GL_FLOAT, 0, texels);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glBindTexture(GL_TEXTURE_2D, 0);
  // Fixed values, not saved ones: after a restore lighting is on, blending off and 2-D texturing
  // on, whatever they were before.
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glEnable(GL_LIGHTING);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  return true;
}

void Es1LayerCache::keep(const Key& key, int width, int height) {
  // Cleared first, so that an early return leaves restore() answering false.
  key_.clear();
  if (width <= 0 || height <= 0 || !npotTextures()) return;
  if (texture_ == 0) glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  if (width != width_ || height != height_) {
    // The default minifying filter needs mipmaps; with level 0 alone the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    width_ = width;
    height_ = height;
  }
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);
  glBindTexture(GL_TEXTURE_2D, 0);
  key_ = key;
}

}  // namespace halvorn::graphics::es1
