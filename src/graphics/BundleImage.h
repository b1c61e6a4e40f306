#pragma once

#include <QImage>
#include <QString>

#include "graphics/Bundle.h"

namespace halvorn::graphics {

// A bundle picture read straight from its file, outside any image cache: for large pictures
// needed once. A null image when the bundle has no such file.
QImage imageFromMainBundleFile(const QString& fileName,
                               const BundleFolder& bundle = BundleFolder());

// A picture file read for a texture. A grey file with alpha keeps a grey colour model, so its
// texture is alpha-only like every grey picture's; Qt reads such files as colour, so it comes as
// the grey bitmap the texture is drawn into: each grey value times its alpha, on black. A null
// image when the file is missing or unreadable.
QImage textureImageFromFile(const QString& path);

}  // namespace halvorn::graphics
