#pragma once

#include <QString>

namespace halvorn::graphics {

// Where the graphics foundation finds its bundle files: shader sources in "shaders", images in
// "textures" (or "images"), data tables in "data" (and anything at the top of the bundle folder).
// A folder made without a root reads the application's bundle, which the application hands over
// once at start-up from the same locator every other module reads it through.
class BundleFolder {
 public:
  BundleFolder();
  explicit BundleFolder(QString root);

  // The root of the application's bundle for folders made without one; empty until set.
  static void setApplicationRoot(const QString& root);
  static QString applicationRoot();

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
