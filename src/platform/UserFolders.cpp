/*
 * Finds the folders for files the user keeps and picks a name in them that is not taken, by
 * looking at the disk without creating anything.
 */
#include "platform/UserFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace halvorn {
namespace {

QString userFolder(QStandardPaths::StandardLocation location) {
  const QString folder = QStandardPaths::writableLocation(location);
  return folder.isEmpty() ? QDir::homePath() : folder;
}

}  // namespace

QString userDocumentsFolder() { return userFolder(QStandardPaths::DocumentsLocation); }

QString userPicturesFolder() { return userFolder(QStandardPaths::PicturesLocation); }

QString freeFilePath(const QString& folder, const QString& base, const QString& suffix) {
  const QDir dir(folder);
  const QString dotted = suffix.isEmpty() ? QString() : QStringLiteral(".") + suffix;
  QString path = dir.filePath(base + dotted);
  // With "report.pdf" and "report (2).pdf" there, the loop ends at "report (3).pdf". An empty
  // suffix leaves out the dot as well.
  for (int n = 2; QFileInfo::exists(path); ++n) {
    path = dir.filePath(QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(dotted));
  }
  return path;
}

}  // namespace halvorn
