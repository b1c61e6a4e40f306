#pragma once

#include <QString>

namespace halvorn {

// Files made for the user to keep (exported PDFs, saved pictures, mail drafts) go to the user's
// own folders from the XDG user folders, not to the application's hidden data folder: documents
// and pictures, each the home folder where the desktop names none.
QString userDocumentsFolder();
QString userPicturesFolder();

// `folder/base.suffix`, or else the first of `folder/base (2).suffix`, `(3)`, ... that does not
// exist yet, so that a new file never replaces an earlier one.
QString freeFilePath(const QString& folder, const QString& base, const QString& suffix);

}  // namespace halvorn
