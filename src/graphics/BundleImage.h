#pragma once

#include <QImage>
#include <QString>

#include "graphics/Bundle.h"

namespace halvorn::graphics {

// A bundle picture read straight from its file, outside any image cache: for large pictures
// needed once. A null image when the bundle has no such file.
QImage imageFromMainBundleFile(const QString& fileName,
                               const BundleFolder& bundle = BundleFolder());

}  // namespace halvorn::graphics
