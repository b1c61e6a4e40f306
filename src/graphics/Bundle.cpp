/*
 * Resolves bundle file names to paths by probing a fixed list of folders under a root. The
 * application root is one process-wide string behind a mutex, and a folder made without a root
 * copies it when constructed. setApplicationRoot must therefore run first: folders that already
 * exist keep the root they copied.
 */
#include "graphics/Bundle.h"

#include <QDir>
#include <QFileInfo>
#include <mutex>

namespace halvorn::graphics {
namespace {

std::mutex& rootMutex() {
  static std::mutex mutex;
  return mutex;
}

QString& applicationRootValue() {
  static QString root;
  return root;
}

}  // namespace

BundleFolder::BundleFolder() : root_(applicationRoot()) {}

BundleFolder::BundleFolder(QString root) : root_(std::move(root)) {}

void BundleFolder::setApplicationRoot(const QString& root) {
  std::lock_guard lock(rootMutex());
  applicationRootValue() = root;
}

QString BundleFolder::applicationRoot() {
  std::lock_guard lock(rootMutex());
  // The copy is made while the lock is held, so a concurrent set cannot change the string under
  // the reader.
  return applicationRootValue();
}

QString BundleFolder::pathForFile(const QString& fileName) const {
  // A name is a plain file name; anything that could climb out of the bundle is not one.
  if (root_.isEmpty() || fileName.isEmpty() || fileName.contains(QLatin1Char('/')) ||
      fileName.contains(QLatin1Char('\\')) || fileName == QLatin1String("..")) {
    return {};
  }
  static const char* const kFolders[] = {"", "shaders", "textures", "images", "data"};
  const QDir root(root_);
  // The first match wins, so a file at the top of the bundle hides one of the same name in
  // "shaders" or a later folder.
  for (const char* folder : kFolders) {
    const QString path =
        root.filePath(QString::fromLatin1(folder) + (folder[0] ? "/" : "") + fileName);
    if (QFileInfo(path).isFile()) return path;
  }
  return {};
}

QString BundleFolder::pathForResource(const QString& name, const QString& type) const {
  // "stars" with type "png" becomes "stars.png"; an empty type adds no dot.
  return pathForFile(type.isEmpty() ? name : name + QLatin1Char('.') + type);
}

}  // namespace halvorn::graphics
