#include "universe/BundleBinary.h"

#include <QFile>

#include "graphics/Bundle.h"

namespace halvorn::universe {

QByteArray readBundleBinary(const graphics::BundleFolder& bundle, const QString& name) {
  // A file the bundle lacks has no path: nothing to open.
  const QString path = bundle.pathForResource(name, QStringLiteral("binary"));
  if (path.isEmpty()) return {};
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

}  // namespace halvorn::universe
