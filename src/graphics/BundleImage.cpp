#include "graphics/BundleImage.h"

namespace halvorn::graphics {

QImage imageFromMainBundleFile(const QString& fileName, const BundleFolder& bundle) {
  const QString path = bundle.pathForFile(fileName);
  return path.isEmpty() ? QImage() : QImage(path);
}

}  // namespace halvorn::graphics
