// Start-up time: from starting the application process to its main menu showing the counts of the
// loaded catalogue, against the bare catalogue load of the same files in this process.
//
// Usage: bench_startup [runs]   (the application runs on Qt's offscreen platform, or on the one
// HALVORN_BENCH_PLATFORM names)

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "catalogue/MemoryEnvironment.h"
#include "catalogue/PlanetManager.h"

namespace {

class DoneDelegate : public halvorn::CatalogueDelegate {
 public:
  void loadPlanetsDone() override { done = true; }
  void updateAvailable(long) override {}
  void noUpdateAvailable() override {}
  void noStatDataAvailable() override {}
  void downloadFailed() override {}
  void loadPlanets() override {}
  bool done = false;
};

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// One load of the bundle's catalogue into a fresh documents folder, as at a first start.
double bareLoadMilliseconds() {
  QTemporaryDir documents;
  halvorn::MemorySettings settings;
  halvorn::DirectoryFolders folders(documents.path().toStdString(), HALVORN_BUNDLE_DIR);
  halvorn::MemoryStringTable strings;
  halvorn::MemoryLogger logger;
  halvorn::QueueMainThread mainThread;
  halvorn::SystemClock clock;
  halvorn::OfflineHttpClient http;
  halvorn::Environment environment{settings, folders, strings, logger, mainThread, clock, http};
  DoneDelegate delegate;
  QElapsedTimer timer;
  timer.start();
  halvorn::PlanetManager store(environment, &delegate);
  store.loadDataInBackground();
  mainThread.runUntil([&] { return delegate.done; });
  return timer.nsecsElapsed() / 1e6;
}

// Answers the wall time to the application's "ready" line, or a negative number on failure.
double applicationStartMilliseconds(double& reportedByApplication) {
  QTemporaryDir home;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("HOME", home.path());
  environment.insert("XDG_CONFIG_HOME", home.path() + "/config");
  environment.insert("XDG_DATA_HOME", home.path() + "/data");
  environment.insert("XDG_RUNTIME_DIR", home.path());
  environment.insert("HALVORN_DOCUMENTS_DIR", home.path() + "/Documents");
  environment.insert("HALVORN_BUNDLE_DIR", HALVORN_BUNDLE_DIR);
  environment.insert("HALVORN_DATA_SERVER", "");
  environment.insert("HALVORN_EXIT_WHEN_READY", "1");
  // HALVORN_BENCH_PLATFORM=xcb (under xvfb-run) measures the start with the GL backdrop.
  environment.insert("QT_QPA_PLATFORM", qEnvironmentVariable("HALVORN_BENCH_PLATFORM", "offscreen"));
  QProcess application;
  application.setProcessEnvironment(environment);
  application.setProcessChannelMode(QProcess::SeparateChannels);
  QElapsedTimer timer;
  timer.start();
  application.start(HALVORN_EXECUTABLE, {});
  if (!application.waitForStarted(10000)) return -1;
  while (application.waitForReadyRead(30000)) {
    while (application.canReadLine()) {
      const QByteArray line = application.readLine().trimmed();
      if (line.startsWith("ready ")) {
        const double wall = timer.nsecsElapsed() / 1e6;
        reportedByApplication = line.mid(6).split(' ').value(0).toDouble();
        application.waitForFinished(10000);
        return wall;
      }
    }
  }
  application.kill();
  application.waitForFinished();
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication qt(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  std::vector<double> bare;
  std::vector<double> wall;
  std::vector<double> reported;
  for (int i = 0; i < runs; ++i) {
    bare.push_back(bareLoadMilliseconds());
    double inside = 0;
    const double start = applicationStartMilliseconds(inside);
    if (start < 0) {
      std::fprintf(stderr, "The application did not report its main menu.\n");
      return 1;
    }
    wall.push_back(start);
    reported.push_back(inside);
  }
  const double bareMedian = median(bare);
  const double wallMedian = median(wall);
  std::printf("runs: %d (medians)\n", runs);
  std::printf("bare catalogue load:                 %8.1f ms\n", bareMedian);
  std::printf("process start to menu with counts:   %8.1f ms (application's own clock: %.1f ms)\n",
              wallMedian, median(reported));
  std::printf("ratio start-up / bare load:          %8.2f\n", wallMedian / bareMedian);
  return 0;
}
