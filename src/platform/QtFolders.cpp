#include "platform/QtFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>

namespace halvorn {
namespace {
QString fromEnvironment(const char* name) { return QString::fromLocal8Bit(qgetenv(name)); }
}  // namespace

QtFolders::QtFolders() : QtFolders(defaultDocumentsDirectory(), defaultBundleDirectory()) {}

QtFolders::QtFolders(QString documents, QString bundle)
    : documents_(std::move(documents)), bundle_(std::move(bundle)) {
  QDir().mkpath(documents_);
}

QString QtFolders::defaultDocumentsDirectory() {
  const QString chosen = fromEnvironment("HALVORN_DOCUMENTS_DIR");
  if (!chosen.isEmpty()) return chosen;
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString QtFolders::defaultBundleDirectory() {
  const QString chosen = fromEnvironment("HALVORN_BUNDLE_DIR");
  if (!chosen.isEmpty()) return chosen;
  const QString executableDir = QCoreApplication::applicationDirPath();
  for (const QString& candidate :
       {executableDir + "/bundle", executableDir + "/../share/halvorn/bundle"}) {
    if (QFileInfo(candidate).isDir()) return QDir::cleanPath(candidate);
  }
#ifdef HALVORN_BUNDLE_DIR
  return QStringLiteral(HALVORN_BUNDLE_DIR);
#else
  return executableDir + "/bundle";
#endif
}

std::string QtFolders::documentsDirectory() const { return documents_.toStdString(); }

std::optional<std::string> QtFolders::pathForResource(const std::string& name,
                                                      const std::string& type) const {
  const QString fileName = QString::fromStdString(type.empty() ? name : name + "." + type);
  // A resource name is a plain file name; anything that could climb out of the bundle is refused.
  if (fileName.isEmpty() || fileName.contains('/') || fileName == "." || fileName == "..") {
    return std::nullopt;
  }
  const QFileInfo top(bundle_ + "/" + fileName);
  if (top.isFile()) return top.filePath().toStdString();
  QDirIterator it(bundle_, {fileName}, QDir::Files, QDirIterator::Subdirectories);
  if (it.hasNext()) return it.next().toStdString();
  return std::nullopt;
}

}  // namespace halvorn
