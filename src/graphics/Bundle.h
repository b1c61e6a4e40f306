#pragma once

#include <QString>

namespace halvorn::graphics {

// Where the graphics foundation finds its bundle files: shader sources in "shaders", images in
// "textures" (or "images"), data tables in "data" (and anything at the top of the bundle folder).
class BundleFolder {
 public:
  explicit BundleFolder(QString root = QStringLiteral(HALVORN_BUNDLE_DIR));

  const QString& root() const { return root_; }

  // The path of the file `fileName` (with its extension), or an empty string when the bundle
  // has no such file.
  QString pathForFile(const QString& fileName) const;

  // The path of the file named `name` with extension `type`.
  QString pathForResource(const QString& name, const QString& type) const;

 private:
  QString root_;
};

}  // namespace halvorn::graphics
