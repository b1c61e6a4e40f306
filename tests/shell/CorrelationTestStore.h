#pragma once

#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <string>

#include "catalogue/PlanetManager.h"
#include "support/MemoryEnvironment.h"
#include "support/TestHome.h"

namespace halvorn::test {

// A catalogue store over the bundle's starting catalogue, with settings, documents and log of its
// own; loads run on the calling thread.
class BundleStore : public CatalogueDelegate {
 public:
  BundleStore() = default;

  void load() { store.loadData(); }
  std::string documents() const { return (root_ / "Documents").string(); }
  std::filesystem::path root() const { return root_; }

  void loadPlanetsDone() override { ++loadsDone; }
  void updateAvailable(long) override {}
  void noUpdateAvailable() override {}
  void noStatDataAvailable() override {}
  void downloadFailed() override {}
  void loadPlanets() override { load(); }

  int loadsDone = 0;

 private:
  static std::filesystem::path makeRoot() {
    static int counter = 0;
    auto root = temporaryHome() / ("correlation-store-" + std::to_string(++counter));
    std::filesystem::create_directories(root / "Documents");
    return root;
  }
  std::filesystem::path root_ = makeRoot();

 public:
  MemorySettings settings;
  DirectoryFolders folders{documents(), HALVORN_BUNDLE_DIR};
  MemoryStringTable strings;
  MemoryLogger logger;
  QueueMainThread mainThread;
  FixedClock clock{std::chrono::system_clock::time_point{}};
  OfflineHttpClient http;
  Environment environment{settings, folders, strings, logger, mainThread, clock, http};
  PlanetManager store{environment, this};
};

// A mail client stand-in: a script that writes its arguments, one per line, into a file.
inline QString writeRecordingMailProgram(const std::filesystem::path& folder,
                                         const QString& recordFile) {
  const QString path = QString::fromStdString((folder / "record-mail").string());
  QFile script(path);
  script.open(QIODevice::WriteOnly);
  script.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
               recordFile.toUtf8() + "'\n");
  script.close();
  script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return path;
}

// Saves a picture of a widget where HALVORN_SCREENSHOT_DIR points, for looking at by eye.
inline void saveScreenshot(const QImage& image, const QString& name) {
  const QByteArray folder = qgetenv("HALVORN_SCREENSHOT_DIR");
  if (folder.isEmpty()) return;
  QDir().mkpath(QString::fromLocal8Bit(folder));
  image.save(QDir(QString::fromLocal8Bit(folder)).filePath(name));
}

}  // namespace halvorn::test
