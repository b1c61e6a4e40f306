#include "platform/QtFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>

namespace halvorn {
namespace {
QString fromEnvironment(const char* name) { return QString::fromLocal8Bit(qgetenv(name)); }

// The running program's folder, also before the application object exists (the catalogue's load
// begins before it).
QString executableDirectory() {
  const QFileInfo self(QStringLiteral("/proc/self/exe"));
  if (self.exists()) return QFileInfo(self.canonicalFilePath()).path();
  return QCoreApplication::applicationDirPath();
}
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
  // The installed bundle is found relative to the executable, so that a prefix chosen at install
  // time (or a moved installation) works alike; nothing points back into the source tree.
  const QString executableDir = executableDirectory();
  const QString installed =
      QDir::cleanPath(executableDir + "/" + QStringLiteral(HALVORN_INSTALLED_BUNDLE_FROM_BINDIR));
  for (const QString& candidate : {executableDir + "/bundle", installed}) {
    if (QFileInfo(candidate).isDir()) return QDir::cleanPath(candidate);
  }
  return installed;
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
  // Compared by name (ignoring case, as a name filter does) rather than through a name filter: a
  // filter is a regular expression, whose
  // first use on a thread waits for any library being loaded meanwhile (the GL driver at start).
  QDirIterator it(bundle_, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    it.next();
    if (it.fileName().compare(fileName, Qt::CaseInsensitive) == 0)
      return it.filePath().toStdString();
  }
  return std::nullopt;
}

}  // namespace halvorn
