// Start-up time: from starting the application process to its main menu showing the counts of a
// catalogue of the real download's size, against the bare load of the same file in this process
// and against the floor of any GL start on the same display (bench_startup_floor: a bare Qt window
// of the same size holding a GL window in a container, which draws one frame), all in the same
// run, each kind in turn in every round. The first figure is the application under the display
// (its GL backdrop shows once the galaxy is ready, after the counts), the second on Qt's offscreen
// platform (no GL). Then the CPU the idle main menu costs: the application stays a while after its
// menu is ready and the time it used in a window of that stay is read from /proc.
//
// How each figure is taken: the wall time from QProcess::start (fork and exec included) to the
// moment this program reads the child's "ready" line, the median of the runs; beside it the
// child's own clock, from the start of its main() to its report. The bare load is timed in this
// process, from making the store to its report that the load is done.
//
// Usage: bench_startup [runs]   (HALVORN_BENCH_PLATFORM names the display platform, xcb by
// default; without a display only the offscreen figures are measured; HALVORN_BENCH_BASELINE
// names another build of the application, measured in the same rounds, in turn with the others)

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>

#include "ChildApplicationEnvironment.h"
#include "ProcessCpuTime.h"
#include "SyntheticCatalogue.h"
#include "catalogue/PlanetManager.h"
#include "catalogue/SystemClock.h"
#include "support/MemoryEnvironment.h"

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

// One load of the catalogue in `documents`, as at a start.
double bareLoadMilliseconds(const QString& documents) {
  halvorn::MemorySettings settings;
  halvorn::DirectoryFolders folders(documents.toStdString(), HALVORN_BUNDLE_DIR);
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

// CPU seconds (user and system) the process has used so far, or a negative number.
struct Start {
  double wallMs = -1;
  double reportedMs = 0;
  double idleCpuPercent = -1;  // measured only when asked for
};

constexpr int kIdleSettleMs = 3000;  // the menu's slide-in and fade animations end before
constexpr int kIdleWindowMs = 4000;

// Starts the application on `platform` with `documents` as its documents folder and answers the
// wall time to its "ready" line (negative on failure); with `idle`, it stays a while after and
// the CPU it used over part of that stay is measured.
Start applicationStart(const QString& program, const QString& platform, const QString& documents,
                       bool idle) {
  Start result;
  QTemporaryDir home;
  const QProcessEnvironment environment = halvorn::bench::childApplicationEnvironment(
      home.path(), documents, idle ? kIdleSettleMs + kIdleWindowMs + 1000 : 0, platform);
  QProcess application;
  application.setProcessEnvironment(environment);
  application.setProcessChannelMode(QProcess::SeparateChannels);
  QElapsedTimer timer;
  timer.start();
  application.start(program, {});
  if (!application.waitForStarted(10000)) return result;
  while (application.waitForReadyRead(30000)) {
    while (application.canReadLine()) {
      const QByteArray line = application.readLine().trimmed();
      if (!line.startsWith("ready ")) continue;
      result.wallMs = timer.nsecsElapsed() / 1e6;
      result.reportedMs = line.mid(6).split(' ').value(0).toDouble();
      if (idle) {
        QThread::msleep(kIdleSettleMs);
        const double before = halvorn::bench::processCpuSeconds(application.processId());
        QElapsedTimer window;
        window.start();
        QThread::msleep(kIdleWindowMs);
        const double after = halvorn::bench::processCpuSeconds(application.processId());
        if (before >= 0 && after >= 0) {
          result.idleCpuPercent = 100.0 * (after - before) / (window.nsecsElapsed() / 1e9);
        }
      }
      application.waitForFinished(20000);
      return result;
    }
  }
  application.kill();
  application.waitForFinished();
  return result;
}

struct Series {
  std::vector<double> wall;
  std::vector<double> reported;
  std::vector<double> idle;
};

bool measure(Series& series, const QString& platform, const QString& documents, bool idle,
             const QString& program = HALVORN_EXECUTABLE) {
  const Start start = applicationStart(program, platform, documents, idle);
  if (start.wallMs < 0) {
    std::fprintf(stderr, "%s did not report ready on %s.\n", qPrintable(program),
                 qPrintable(platform));
    return false;
  }
  series.wall.push_back(start.wallMs);
  series.reported.push_back(start.reportedMs);
  if (start.idleCpuPercent >= 0) series.idle.push_back(start.idleCpuPercent);
  return true;
}

void print(const char* what, const Series& series, double bareMedian, double floorMedian = 0) {
  const double wall = median(series.wall);
  const auto [fastest, slowest] = std::minmax_element(series.wall.begin(), series.wall.end());
  std::printf("%-34s %8.1f ms [%.1f-%.1f] (own clock: %.1f ms), ratio to bare load %.2f", what,
              wall, *fastest, *slowest, median(series.reported), wall / bareMedian);
  if (floorMedian > 0) std::printf(", to the floor %.2f", wall / floorMedian);
  std::printf("\n");
  if (!series.idle.empty()) {
    std::printf("%-34s %8.1f %% CPU (median of %zu)\n", "  idle main menu afterwards",
                median(series.idle), series.idle.size());
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication qt(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  QTemporaryDir documents;
  std::size_t bytes = 0;
  {
    const std::string xml = halvorn::bench::makeSyntheticCatalogue(
        halvorn::bench::kRealCatalogueSystems, halvorn::bench::kRealCataloguePlanets);
    bytes = xml.size();
    std::ofstream(QDir(documents.path()).filePath("systems.xml").toStdString(), std::ios::binary)
        << xml;
  }
  const QString display = qEnvironmentVariable("HALVORN_BENCH_PLATFORM", "xcb");
  const bool hasDisplay = display != "offscreen" && qEnvironmentVariableIsSet("DISPLAY");
  std::vector<double> bare;
  const QString baseline = qEnvironmentVariable("HALVORN_BENCH_BASELINE");
  Series onDisplay;
  Series floor;
  Series offscreen;
  Series baselineOnDisplay;
  Series baselineOffscreen;
  for (int i = 0; i < runs; ++i) {
    bare.push_back(bareLoadMilliseconds(documents.path()));
    // The idle figure from every other run: it keeps the application a few seconds.
    const bool idle = i % 2 == 0;
    if (hasDisplay) {
      // The floor, the application and the baseline in turns, a different one first each round.
      const int kinds = baseline.isEmpty() ? 2 : 3;
      for (int k = 0; k < kinds; ++k) {
        bool ok = true;
        switch ((k + i) % kinds) {
          case 0:
            ok = measure(floor, display, documents.path(), false, HALVORN_FLOOR);
            break;
          case 1:
            ok = measure(onDisplay, display, documents.path(), idle);
            break;
          default:
            ok = measure(baselineOnDisplay, display, documents.path(), false, baseline);
            break;
        }
        if (!ok) return 1;
      }
    }
    if (!measure(offscreen, "offscreen", documents.path(), false)) return 1;
    if (!baseline.isEmpty() &&
        !measure(baselineOffscreen, "offscreen", documents.path(), false, baseline)) {
      return 1;
    }
  }
  const double bareMedian = median(bare);
  std::printf("runs: %d (medians), catalogue %.1f MB\n", runs, bytes / 1e6);
  std::printf("%-34s %8.1f ms\n", "bare catalogue load:", bareMedian);
  if (hasDisplay) {
    print(qPrintable("floor, one GL frame (" + display + "):"), floor, bareMedian);
    print(qPrintable("start to menu with counts (" + display + "):"), onDisplay, bareMedian,
          median(floor.wall));
    if (!baseline.isEmpty()) {
      print(qPrintable("  baseline build (" + display + "):"), baselineOnDisplay, bareMedian,
            median(floor.wall));
    }
  } else {
    std::printf("no display: the start with the GL backdrop is not measured\n");
  }
  print("start to menu with counts (offscreen):", offscreen, bareMedian);
  if (!baseline.isEmpty()) print("  baseline build (offscreen):", baselineOffscreen, bareMedian);
  return 0;
}
