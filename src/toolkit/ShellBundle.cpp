/*
 * Looks up files of the interface bundle through Folders and decodes its images. Image lookups go
 * through the path lookup, and the path found is also the key into QPixmapCache, which the whole
 * application shares.
 */
#include "toolkit/ShellBundle.h"

#include <QFileInfo>
#include <QPixmapCache>

namespace halvorn {

const char* const kDarkScrollBarStyle =
    "QScrollBar:vertical { background: transparent; width: 8px; margin: 0; }"
    "QScrollBar::handle:vertical { background: rgba(255,255,255,90); border-radius: 4px;"
    " min-height: 24px; }"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }";

std::optional<QString> bundleResourcePath(const Folders& folders, const QString& subfolder,
                                          const QString& name, const QString& type) {
  // Names come from our own code, but a name must never climb out of the bundle.
  if (name.isEmpty() || name.contains(QLatin1String("..")) || name.startsWith('/')) {
    return std::nullopt;
  }
  const std::string typeText = type.toStdString();
  // A file in the subfolder wins over one of the same name at the top of the bundle, which is
  // tried only when the first lookup finds nothing.
  if (!subfolder.isEmpty()) {
    if (auto path = folders.pathForResource((subfolder + '/' + name).toStdString(), typeText)) {
      return QString::fromStdString(*path);
    }
  }
  if (auto path = folders.pathForResource(name.toStdString(), typeText)) {
    return QString::fromStdString(*path);
  }
  return std::nullopt;
}

QPixmap bundleImage(const Folders& folders, const QString& fileName) {
  const QFileInfo info(fileName);
  // Only the last dot splits off the type: "a.b.png" is looked up as name "a.b" and type "png".
  const auto path =
      bundleResourcePath(folders, QStringLiteral("images"), info.completeBaseName(), info.suffix());
  if (!path) return {};
  // Like the platform's named-image cache: each file is decoded once.
  QPixmap pixmap;
  if (!QPixmapCache::find(*path, &pixmap)) {
    pixmap.load(*path);
    // A failed decode is not cached, so the next call tries the file again.
    if (!pixmap.isNull()) QPixmapCache::insert(*path, pixmap);
  }
  return pixmap;
}

}  // namespace halvorn
