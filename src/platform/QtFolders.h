#pragma once

#include <QString>

#include "catalogue/Environment.h"

namespace halvorn {

// The documents folder is HALVORN_DOCUMENTS_DIR when set, else the application's data folder. The
// bundle is HALVORN_BUNDLE_DIR when set, else "bundle" beside the executable (the build tree links
// the source bundle there), else the installed share/halvorn/bundle relative to the executable. It
// may be made before the application object, once the application's organisation and name are set.
class QtFolders : public Folders {
 public:
  QtFolders();
  QtFolders(QString documents, QString bundle);

  static QString defaultDocumentsDirectory();
  static QString defaultBundleDirectory();

  QString bundleDirectory() const { return bundle_; }
  std::string documentsDirectory() const override;
  // Looks in the bundle's top folder first, then in its subfolders.
  std::optional<std::string> pathForResource(const std::string& name,
                                             const std::string& type) const override;

 private:
  QString documents_;
  QString bundle_;
};

}  // namespace halvorn
