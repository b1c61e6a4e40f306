#pragma once

#include <stdexcept>

namespace halvorn::graphics {

// How a texture's texels are stored.
enum class TexturePixelFormat : int {
  Unset = 0,     // cube maps
  RGBA8888 = 1,  // 8 bits per channel, alpha premultiplied
  RGB565 = 2,    // 16 bits, no alpha
  A8 = 3,        // alpha only; grey images and texts
};

// What the image says of its colours.
enum class ImageColours { Grey, ColourWithAlpha, OpaqueColour };

// The texture size and format an image of `width` x `height` gets: sizes rounded up to powers
// of two, then both halved (and the drawing scale with them) while either exceeds the
// context's maximum texture size.
struct TextureLayout {
  unsigned width = 0;
  unsigned height = 0;
  float drawScale = 1.0f;
  int drawnImageHeight = 0;  // the image's height in texels after scaling
  TexturePixelFormat format = TexturePixelFormat::Unset;
};

// Raised for the two impossible requests: an image of zero size and a cube map without six
// faces. Only the thread that asked sees it.
class TextureError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

unsigned roundUpToPowerOfTwo(unsigned size);

// Throws TextureError("Error initializing texture with zero size.") when either size ends at 0.
TextureLayout decideTextureLayout(int imageWidth, int imageHeight, ImageColours colours,
                                  int maxTextureSize);

}  // namespace halvorn::graphics
