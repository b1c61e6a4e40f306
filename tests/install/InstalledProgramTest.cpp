#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include "ProgramRun.h"
#include "support/TestHome.h"

namespace halvorn::test {
namespace {

const QString kPrefix = QStringLiteral(HALVORN_INSTALL_PREFIX);
const QString kSourceBundle = QStringLiteral(HALVORN_SOURCE_DIR "/bundle");

QString testFolder() { return QString::fromStdString(freshTestFolder("install").string()); }

// Pixels of the main menu's sky that are lit: those above the buttons and between their columns,
// where the title, the counts and the buttons leave the backdrop bare. A black sky has none.
int litSkyPixels(const QImage& menu) {
  int lit = 0;
  const auto count = [&menu, &lit](QRect area) {
    area &= menu.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) {
        if (menu.pixelColor(x, y).lightness() > 60) ++lit;
      }
    }
  };
  count(QRect(0, 250, menu.width(), 100));
  count(QRect(menu.width() / 2 - 15, 361, 30, 352));
  return lit;
}

TEST(InstalledProgram, PutsProgramBundleEntryMetainfoAndIconsUnderThePrefix) {
  for (const char* path :
       {"bin/halvorn", "share/halvorn/bundle/systems.xml", "share/halvorn/bundle/starcolors.binary",
        "share/applications/org.halvorn.Halvorn.desktop",
        "share/metainfo/org.halvorn.Halvorn.metainfo.xml"}) {
    EXPECT_TRUE(QFileInfo(kPrefix + "/" + path).isFile()) << path;
  }
  EXPECT_TRUE(QFileInfo(kPrefix + "/bin/halvorn").isExecutable());
  // The desktop starts the installed program itself, wherever its PATH leads.
  QFile entry(kPrefix + "/share/applications/org.halvorn.Halvorn.desktop");
  ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(entry.readAll())
                  .split('\n')
                  .contains("Exec=" + QDir(kPrefix).absoluteFilePath("bin/halvorn") + " %u"));
  // Every shader and texture of the source bundle is installed.
  for (const char* folder : {"shaders", "textures"}) {
    const QStringList source = QDir(kSourceBundle + "/" + folder).entryList(QDir::Files);
    ASSERT_FALSE(source.isEmpty()) << folder;
    EXPECT_EQ(QDir(kPrefix + "/share/halvorn/bundle/" + folder).entryList(QDir::Files), source)
        << folder;
  }
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const QImage icon(
        QStringLiteral("%1/share/icons/hicolor/%2x%2/apps/halvorn.png").arg(kPrefix).arg(size));
    EXPECT_EQ(icon.size(), QSize(size, size)) << size;
  }
}

TEST(InstalledProgram, NamesNoPathIntoTheSourceTreesBundle) {
  QFile program(kPrefix + "/bin/halvorn");
  ASSERT_TRUE(program.open(QIODevice::ReadOnly));
  EXPECT_FALSE(program.readAll().contains(kSourceBundle.toUtf8()));
}

// The source bundle is hidden behind an empty folder in a mount namespace of the program's own
// where the machine allows one; elsewhere the program still runs without any pointer to it.
TEST(InstalledProgram, DrawsTheMenuBackdropFromItsOwnBundleWithTheSourceBundleHidden) {
  ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "run under xvfb-run";
  const QString folder = testFolder();
  const QString empty = folder + "/empty";
  QDir().mkpath(empty);
  const QString screenshot = folder + "/menu.png";
  QProcessEnvironment environment = cleanEnvironment(folder);
  environment.insert("QT_QPA_PLATFORM", "xcb");
  environment.insert("HALVORN_SCREENSHOT", screenshot);
  const QString program = kPrefix + "/bin/halvorn";

  const bool canHide =
      runProgram("unshare", {"--mount", "--map-root-user", "true"}, environment).exitCode == 0;
  const ProgramRun run =
      canHide
          ? runProgram("unshare",
                       {"--mount", "--map-root-user", "sh", "-c",
                        "mount --bind \"$0\" \"$1\" && test -z \"$(ls -A \"$1\")\" && exec \"$2\"",
                        empty, kSourceBundle, program},
                       environment, 120000, folder)
          : runProgram(program, {}, environment, 120000, folder);
  RecordProperty("sourceBundleHidden", canHide ? "yes" : "no");
  ASSERT_FALSE(run.crashed) << run.err.toStdString();
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_FALSE(run.err.contains("Failed to")) << run.err.toStdString();
  EXPECT_FALSE(run.err.contains("Error while loading texture")) << run.err.toStdString();
  EXPECT_FALSE(run.err.contains("No application bundle")) << run.err.toStdString();
  EXPECT_TRUE(run.out.contains("ready")) << run.out.toStdString();

  const QImage menu(screenshot);
  ASSERT_FALSE(menu.isNull()) << "no screenshot at " << screenshot.toStdString();
  EXPECT_GT(litSkyPixels(menu), 500)
      << "the Milky Way is missing from " << screenshot.toStdString();
}

// The same check fails where the bundle is missing: the sky stays black, and the program says
// once that it has no bundle instead of reporting every failed load at every frame.
TEST(InstalledProgram, WithoutABundleSaysSoOnceAndDrawsABlackSky) {
  ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "run under xvfb-run";
  const QString folder = testFolder();
  const QString screenshot = folder + "/menu.png";
  QProcessEnvironment environment = cleanEnvironment(folder);
  environment.insert("QT_QPA_PLATFORM", "xcb");
  environment.insert("HALVORN_SCREENSHOT", screenshot);
  environment.insert("HALVORN_BUNDLE_DIR", folder + "/no-bundle");
  const ProgramRun run = runProgram(kPrefix + "/bin/halvorn", {}, environment, 120000, folder);
  ASSERT_FALSE(run.crashed) << run.err.toStdString();
  EXPECT_EQ(run.err.count("No application bundle"), 1) << run.err.toStdString();
  for (const char* texture : {"milkywaybg.png", "milkywaydust.png", "newblob.png"}) {
    EXPECT_LE(run.err.count(QStringLiteral("Error while loading texture from file %1.")
                                .arg(QString::fromLatin1(texture))),
              1)
        << texture;
  }
  const QImage menu(screenshot);
  ASSERT_FALSE(menu.isNull());
  EXPECT_LT(litSkyPixels(menu), 50);
}

}  // namespace
}  // namespace halvorn::test
