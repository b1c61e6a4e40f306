/*
 * Checks the choice of a free file name in a real folder, and the user's folders against
 * QStandardPaths. The naming cases share one folder and build on the files of earlier cases, so
 * their order matters.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "platform/UserFolders.h"
#include "support/TestHome.h"

namespace halvorn {
namespace {

TEST(UserFolders, FreeFilePathNeverNamesAFileThatIsThere) {
  const QString folder = QString::fromStdString(test::freshTestFolder("user-folders").string());
  // A failed ASSERT_TRUE leaves only this lambda; the test itself goes on.
  const auto touch = [&folder](const QString& name) {
    QFile file(QDir(folder).filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  };
  // By the third case both correlation.pdf and correlation (2).pdf exist, so the number moves on
  // to 3. An empty suffix gives a name without a dot.
  const struct {
    const char* existing;  // made before the case's question
    const char* base;
    const char* suffix;
    const char* expected;
  } cases[] = {
      {nullptr, "correlation", "pdf", "correlation.pdf"},
      {"correlation.pdf", "correlation", "pdf", "correlation (2).pdf"},
      {"correlation (2).pdf", "correlation", "pdf", "correlation (3).pdf"},
      // Another suffix is another name.
      {nullptr, "correlation", "png", "correlation.png"},
      {"notes", "notes", "", "notes (2)"},
  };
  for (const auto& c : cases) {
    if (c.existing != nullptr) touch(QString::fromLatin1(c.existing));
    EXPECT_EQ(freeFilePath(folder, c.base, c.suffix), QDir(folder).filePath(c.expected))
        << c.base << "." << c.suffix;
  }
}

TEST(UserFolders, AreTheDesktopsDocumentsAndPicturesNotTheApplicationsDataFolder) {
  EXPECT_EQ(userDocumentsFolder(),
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
  EXPECT_EQ(userPicturesFolder(),
            QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
  // An empty path here would fail both checks, since every string starts with the empty one.
  const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  EXPECT_FALSE(userDocumentsFolder().startsWith(data));
  EXPECT_FALSE(userPicturesFolder().startsWith(data));
}

}  // namespace
}  // namespace halvorn
