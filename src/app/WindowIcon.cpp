/*
 * Gathers the compiled-in pictures, 16 to 256 pixels, into one icon that serves as the theme
 * lookup's fallback.
 */
#include "app/WindowIcon.h"

namespace halvorn {

QIcon applicationIcon() {
  QIcon builtIn;
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    builtIn.addFile(QStringLiteral(":/icons/hicolor/%1x%1/apps/halvorn.png").arg(size),
                    QSize(size, size));
  }
  return QIcon::fromTheme(QStringLiteral("halvorn"), builtIn);
}

}  // namespace halvorn
