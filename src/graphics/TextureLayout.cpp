/*
 * Works out, without calling GL, a texture's format and power-of-two size from the image's size
 * and colours and a size limit.
 */
#include "graphics/TextureLayout.h"

namespace halvorn::graphics {

unsigned roundUpToPowerOfTwo(unsigned size) {
  // 300 becomes 512 and 256 stays; 0 also stays, so that the caller can refuse it.
  if (size <= 1 || (size & (size - 1)) == 0) return size;
  unsigned power = 1;
  while (power < size) power <<= 1;
  return power;
}

TextureLayout decideTextureLayout(int imageWidth, int imageHeight, ImageColours colours,
                                  int maxTextureSize) {
  TextureLayout layout;
  switch (colours) {
    case ImageColours::Grey: layout.format = TexturePixelFormat::A8; break;
    case ImageColours::ColourWithAlpha: layout.format = TexturePixelFormat::RGBA8888; break;
    case ImageColours::OpaqueColour: layout.format = TexturePixelFormat::RGB565; break;
  }
  layout.width = roundUpToPowerOfTwo(imageWidth > 0 ? static_cast<unsigned>(imageWidth) : 0);
  layout.height = roundUpToPowerOfTwo(imageHeight > 0 ? static_cast<unsigned>(imageHeight) : 0);
  layout.drawnImageHeight = imageHeight > 0 ? imageHeight : 0;
  const unsigned limit = maxTextureSize > 0 ? static_cast<unsigned>(maxTextureSize) : 0;
  // With a limit of 2048, 3000 x 1000 starts as 4096 x 1024 and ends as 2048 x 512 at scale 0.5. A
  // very thin image can lose its short side to 0 here, and a limit of 0 stops once both sides are
  // 0.
  while ((layout.width > limit || layout.height > limit) && (layout.width | layout.height) != 0) {
    layout.width /= 2;
    layout.height /= 2;
    layout.drawScale *= 0.5f;
    layout.drawnImageHeight /= 2;
  }
  if (layout.width == 0 || layout.height == 0) {
    throw TextureError("Error initializing texture with zero size.");
  }
  return layout;
}

}  // namespace halvorn::graphics
