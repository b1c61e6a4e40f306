#pragma once

#include <QColor>
#include <QImage>

namespace halvorn::graphics::test {

// The texels of level 0 of a 2-D texture (RGBA, first texel row first), read through a
// framebuffer since GL ES cannot read textures directly.
QImage readTexture(unsigned texture, int width, int height);

}  // namespace halvorn::graphics::test
