#pragma once

#include <QPixmap>
#include <QString>
#include <optional>

#include "catalogue/Environment.h"

namespace halvorn {

// Bundle resources of the interface: pages under "html/", images under "images/" (or at the top
// of the bundle). Answers the file path, or nothing when the bundle lacks the file.
std::optional<QString> bundleResourcePath(const Folders& folders, const QString& subfolder,
                                          const QString& name, const QString& type);

// A thin dark scroll bar for views over black.
extern const char* const kDarkScrollBarStyle;

// A bundle image by file name ("whitedisclosure.png"); a null pixmap when absent.
QPixmap bundleImage(const Folders& folders, const QString& fileName);

}  // namespace halvorn
