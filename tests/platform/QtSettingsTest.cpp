/*
 * Checks QtSettings against real files in a temporary home. Values are set on one instance,
 * written out with synchronize() and then judged through a second instance on the same path or
 * through the file system. Absent keys have to read as zero, false or an empty string. Two tests
 * touch state of the whole process, the message handler and an environment variable, and undo that
 * before they end.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/QtSettings.h"
#include "support/TestHome.h"

namespace halvorn::test {
namespace {

QString settingsPath(const char* name) {
  return QString::fromStdString((temporaryHome() / name).string());
}

TEST(QtSettingsTest, ValuesSurviveANewInstanceAndAbsentKeysReadZero) {
  const QString path = settingsPath("roundtrip.ini");
  {
    // The inner scope destroys this instance before the next one opens the path, so the values
    // have to outlive it.
    QtSettings settings(path);
    EXPECT_FALSE(settings.contains("startups"));
    EXPECT_EQ(settings.integerForKey("startups"), 0);
    EXPECT_FALSE(settings.boolForKey("autodownload"));
    EXPECT_EQ(settings.doubleForKey("latitude"), 0.0);
    EXPECT_EQ(settings.stringForKey("deviceIdiom"), "");
    settings.setInteger("startups", 41);
    settings.setBool("autodownload", true);
    settings.setBool("hueEnabled", false);
    settings.setDouble("latitude", -33.8675);
    // Quotes, a semicolon and an equals sign have a meaning of their own in an INI file, and ü and
    // ï are not ASCII, so this value tests the escaping too.
    settings.setString("hueBridge", "Bridge \"Hall\"; ünïcode = yes");
    settings.setInteger("wrotereview", 1);
    settings.remove("wrotereview");
    settings.synchronize();
  }
  QtSettings reread(path);
  EXPECT_EQ(reread.integerForKey("startups"), 41);
  EXPECT_TRUE(reread.boolForKey("autodownload"));
  EXPECT_FALSE(reread.boolForKey("hueEnabled"));
  // A stored false reads just like an absent key; contains() tells the two apart.
  EXPECT_TRUE(reread.contains("hueEnabled"));
  EXPECT_DOUBLE_EQ(reread.doubleForKey("latitude"), -33.8675);
  EXPECT_EQ(reread.stringForKey("hueBridge"), "Bridge \"Hall\"; ünïcode = yes");
  EXPECT_FALSE(reread.contains("wrotereview"));
  // The matcher fails on extra keys too: neither the removed key nor deviceIdiom, which was only
  // read, may turn up.
  EXPECT_THAT(reread.allKeys(),
              testing::UnorderedElementsAre("startups", "autodownload", "hueEnabled", "latitude",
                                            "hueBridge"));
}

TEST(QtSettingsTest, OnlyTheOwnerMayReadTheFile) {
  const QString path = settingsPath("private.ini");
  QtSettings settings(path);
  settings.setString("hueUserName", "issued-by-the-bridge");
  settings.synchronize();
  // Qt reports the rights of the owner and of the current user as separate bits. The user bits are
  // masked out, and the rest must be exactly owner read and write, mode 0600.
  EXPECT_EQ(QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  settings.setInteger("startups", 2);
  settings.synchronize();
  EXPECT_FALSE(QFile::permissions(path) &
               (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther));
}

// A link to a pipe, a pipe, a folder or a file beyond the limit where the settings should be:
// nothing of it is read, the log says why, the settings of the session live in memory and what
// stands there stays as it was.
TEST(QtSettingsTest, ASettingsPathThatIsNoFileIsPassedOverWithALogLine) {
  // A lambda used as a QtMessageHandler becomes a plain function pointer and cannot capture, so
  // the list it fills is static.
  static QStringList logged;
  const QtMessageHandler previous = qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext&, const QString& message) { logged << message; });
  const struct {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    std::filesystem::file_type type;
  } cases[] = {
      // Never a link to a device of the system: a fault here would write the settings over it.
      {"link to a pipe",
       [](const auto& path) {
         const auto pipe = std::filesystem::path(path).concat(".pipe");
         ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
         std::filesystem::create_symlink(pipe, path);
       },
       std::filesystem::file_type::symlink},
      {"pipe", [](const auto& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
       std::filesystem::file_type::fifo},
      {"folder", [](const auto& path) { std::filesystem::create_directory(path); },
       std::filesystem::file_type::directory},
      {"beyond the limit",
       [](const auto& path) {
         // The text is valid and comes first, so reading even the start of the file would give 7
         // instead of the 0 expected below. resize_file then extends it to one byte past the
         // limit.
         std::ofstream(path) << "[General]\nstartups=7\n";
         std::filesystem::resize_file(path, QtSettings::kMaxFileBytes + 1);
       },
       std::filesystem::file_type::regular},
  };
  int made = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path path = temporaryHome() / ("odd-" + std::to_string(++made) + ".ini");
    c.make(path);
    logged.clear();
    QtSettings settings(QString::fromStdString(path.string()));
    EXPECT_EQ(settings.integerForKey("startups"), 0);
    settings.setInteger("startups", 3);
    settings.synchronize();
    EXPECT_EQ(settings.integerForKey("startups"), 3);
    // symlink_status looks at the link itself; status would follow it and report the pipe.
    EXPECT_EQ(std::filesystem::symlink_status(path).type(), c.type);
    EXPECT_EQ(logged.filter(QStringLiteral("Cannot read the settings in ")).size(), 1)
        << logged.join('\n').toStdString();
  }
  qInstallMessageHandler(previous);
}

TEST(QtSettingsTest, HandWrittenValuesReadAsTheirKind) {
  const QString path = settingsPath("hand.ini");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(
      "[General]\nonText=true\noneText=1\nzero=0\nword=banana\nreal=2.5\nhuge="
      "99999999999999999999999\n");
  file.close();
  QtSettings settings(path);
  EXPECT_TRUE(settings.boolForKey("onText"));
  EXPECT_TRUE(settings.boolForKey("oneText"));
  EXPECT_FALSE(settings.boolForKey("zero"));
  EXPECT_FALSE(settings.boolForKey("word"));
  EXPECT_EQ(settings.integerForKey("word"), 0);
  EXPECT_EQ(settings.integerForKey("onText"), 1);
  // The fraction is dropped: 2.5 gives 2.
  EXPECT_EQ(settings.integerForKey("real"), 2);
  EXPECT_DOUBLE_EQ(settings.doubleForKey("real"), 2.5);
  EXPECT_NE(settings.integerForKey("huge"), 0);  // read as a number, not as garbage
}

TEST(QtSettingsTest, TheDefaultFileFollowsTheEnvironment) {
  const QString path = settingsPath("chosen.ini");
  qputenv("HALVORN_SETTINGS_FILE", path.toUtf8());
  EXPECT_EQ(QtSettings::defaultPath(), path);
  qunsetenv("HALVORN_SETTINGS_FILE");
  EXPECT_TRUE(QtSettings::defaultPath().startsWith(QDir::homePath()));
}

}  // namespace
}  // namespace halvorn::test
