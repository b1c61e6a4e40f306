#pragma once

#include <vector>

namespace halvorn::graphics::es1 {

// The picture of what a frame draws first (a backdrop that changes less often than what moves
// over it), kept in a texture of the framebuffer's size and painted back with one quad: a frame
// whose backdrop has not changed starts from the copy instead of drawing it again. The copy is
// exact, texel for pixel. Made, used and deleted with its context current.
class Es1LayerCache {
 public:
  // What the backdrop depends on; a different key means it must be drawn again.
  using Key = std::vector<float>;

  Es1LayerCache() = default;
  ~Es1LayerCache();
  Es1LayerCache(const Es1LayerCache&) = delete;
  Es1LayerCache& operator=(const Es1LayerCache&) = delete;

  // Paints the kept backdrop over the whole viewport of `width` x `height` pixels when it was
  // kept for `key`; false (nothing painted) when it must be drawn.
  bool restore(const Key& key, int width, int height) const;
  // Keeps the framebuffer's backdrop, just drawn, for `key`.
  void keep(const Key& key, int width, int height);
  // Forgets the backdrop, so the next frame draws it.
  void clear() { key_.clear(); }

 private:
  unsigned texture_ = 0;
  int width_ = 0;
  int height_ = 0;
  Key key_;
};

}  // namespace halvorn::graphics::es1
