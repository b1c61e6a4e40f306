// The share of one core the detection curves take while they animate, full screen (with the
// screen's buttons) and as the detail table's row, against the application's idle main menu,
// alternating in the same run. The process's CPU time over a stretch of wall time, with the
// frames painted in it: the animation must keep its rate while it gets cheaper.
//
// Needs a display: xvfb-run -a build/bench/detection/bench_detection [rounds] [seconds] [methods]
// where methods, comma-separated, picks some of transit, RV and microlensing (all by default).
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ChildApplicationEnvironment.h"
#include "OfflineStore.h"
#include "ProcessCpuTime.h"
#include "SyntheticCatalogue.h"
#include "browser/DetectionOrbitServices.h"
#include "browser/views2d/DetectionAndOrbitViews.h"
#include "catalogue/NumberFormat.h"
#include "catalogue/Planet.h"
#include "catalogue/PlanetManager.h"
#include "platform/ObjectImages.h"

namespace {

using namespace halvorn;

constexpr double kTargetPercent = 15.0;
constexpr int kRowHeight = 180;  // the detail table's visualisation rows on the tablet layout
const QSize kScreen(1280, 800);

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

struct Figure {
  std::vector<double> percent;
  std::vector<double> fps;
  void print(const char* name) const {
    const auto [low, high] = std::minmax_element(percent.begin(), percent.end());
    std::printf("%-36s %6.1f %% CPU [%.1f-%.1f], %5.1f frames/s", name, median(percent), *low,
                *high, median(fps));
  }
};

double processCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

// The event loop for a while, as the application runs it: asleep between events.
void runEvents(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

// CPU seconds (user and system) process `pid` has used so far, or a negative number.
// The application started on the same catalogue, measured once its main menu is ready and its
// slide-in is over; negative when it never reported the menu.
double idleMenuPercent(const QString& documents, int seconds) {
  constexpr int kSettleMs = 3000;
  QTemporaryDir home;
  const QProcessEnvironment environment = bench::childApplicationEnvironment(
      home.path(), documents, kSettleMs + seconds * 1000 + 1000, "xcb");
  QProcess application;
  application.setProcessEnvironment(environment);
  application.start(HALVORN_EXECUTABLE, {});
  if (!application.waitForStarted(10000)) return -1;
  double percent = -1;
  while (percent < 0 && application.waitForReadyRead(60000)) {
    while (application.canReadLine()) {
      if (!application.readLine().startsWith("ready ")) continue;
      QThread::msleep(kSettleMs);
      const double before = bench::processCpuSeconds(application.processId());
      QElapsedTimer window;
      window.start();
      QThread::msleep(seconds * 1000);
      const double after = bench::processCpuSeconds(application.processId());
      if (before >= 0 && after >= 0) {
        percent = 100.0 * (after - before) / (window.nsecsElapsed() / 1e9);
      }
      break;
    }
  }
  if (!application.waitForFinished(20000)) {
    application.kill();
    application.waitForFinished();
  }
  return percent;
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
  int painted = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++painted;
    return false;
  }
};

// CPU share of this process while `shown` animates, with the frames its curve painted; false
// when the curve painted no frame (no figure for it).
bool measureShown(QWidget& shown, QWidget& curve, int seconds, Figure& figure) {
  PaintCounter counter(curve);
  shown.show();
  runEvents(1000);  // shown, first frames, pictures kept
  const int frames0 = counter.painted;
  const double cpu0 = processCpuSeconds();
  QElapsedTimer wall;
  wall.start();
  runEvents(seconds * 1000);
  const double elapsed = wall.nsecsElapsed() / 1e9;
  const double cpu = processCpuSeconds() - cpu0;
  const int frames = counter.painted - frames0;
  shown.hide();
  runEvents(200);
  figure.percent.push_back(100.0 * cpu / elapsed);
  figure.fps.push_back(frames / elapsed);
  return frames > 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  const int seconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 4;
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "xcb", 1);
  QApplication app(argc, argv);
  if (QGuiApplication::platformName() == "offscreen") {
    std::fprintf(stderr, "needs a display: run under xvfb-run -a\n");
    return 1;
  }
  NamedImageCache::setSharedDirectory(QStringLiteral(HALVORN_BUNDLE_DIR "/images"));

  QTemporaryDir documents;
  std::ofstream(QDir(documents.path()).filePath("systems.xml").toStdString(), std::ios::binary)
      << bench::makeSyntheticCatalogue(bench::kRealCatalogueSystems, bench::kRealCataloguePlanets);
  bench::OfflineStore offline(documents.path().toStdString());
  PlanetManager& store = offline.store;
  DirectoryFolders bundle("", HALVORN_BUNDLE_DIR);
  NumberFormat format{NumberFormatContext{.folders = &bundle}};
  VisualisationServices services{
      offline.settings,          offline.strings,    offline.folders, format, store,
      NamedImageCache::shared(), DeviceIdiom::Tablet};

  // The first planet of each method with a curve, as a user meets them in the list.
  struct Curve {
    const char* method;
    Planet* planet = nullptr;
    std::unique_ptr<PlanetDetectionViewController> screen;
    std::unique_ptr<DetectionView> row;
    Figure full;
    Figure preview;
  };
  std::vector<Curve> curves;
  const QStringList wanted = argc > 3 ? QString::fromLocal8Bit(argv[3]).split(',') : QStringList();
  for (const char* method : {"transit", "RV", "microlensing"}) {
    if (!wanted.isEmpty() && !wanted.contains(QLatin1String(method))) continue;
    curves.emplace_back();
    curves.back().method = method;
  }
  if (curves.empty()) {
    std::fprintf(stderr, "no such curve: the methods are transit, RV and microlensing\n");
    return 1;
  }
  for (CatalogueBody* body : store.planetAll()) {
    auto* planet = dynamic_cast<Planet*>(body);
    if (planet == nullptr) continue;
    for (Curve& curve : curves) {
      if (curve.planet == nullptr && planet->detectionMethod() == curve.method) {
        curve.planet = planet;
      }
    }
  }
  for (Curve& curve : curves) {
    if (curve.planet == nullptr) {
      std::fprintf(stderr, "the catalogue has no %s planet\n", curve.method);
      return 1;
    }
    curve.screen = std::make_unique<PlanetDetectionViewController>(services);
    curve.screen->resize(kScreen);
    curve.screen->setPlanet(curve.planet);
    curve.screen->detectionView()->setGeometry(QRect(QPoint(0, 0), kScreen));
    curve.row = std::make_unique<DetectionView>(services, QRect(0, 0, kScreen.width(), kRowHeight));
    curve.row->setPlanet(curve.planet);
  }

  Figure menu;
  for (int round = 0; round < rounds; ++round) {
    const double idle = idleMenuPercent(documents.path(), seconds);
    if (idle < 0) {
      std::fprintf(stderr, "the application did not report its main menu\n");
      return 1;
    }
    menu.percent.push_back(idle);
    menu.fps.push_back(0);
    for (Curve& curve : curves) {
      DetectionViewBase* full = curve.screen->detectionView()->curveView();
      DetectionViewBase* row = curve.row->curveView();
      if (full == nullptr || row == nullptr ||
          !measureShown(*curve.screen, *full, seconds, curve.full) ||
          !measureShown(*curve.row, *row, seconds, curve.preview)) {
        std::fprintf(stderr, "the %s curve painted no frame: no figure for it\n", curve.method);
        return 1;
      }
    }
  }

  std::printf("%d rounds of %d s, medians [lowest-highest]; %dx%d screen, rows %d high\n", rounds,
              seconds, kScreen.width(), kScreen.height(), kRowHeight);
  menu.print("idle main menu (application)");
  std::printf("\n");
  bool withinTarget = true;
  for (const Curve& curve : curves) {
    for (const auto& [figure, where] :
         {std::pair{&curve.full, "full screen"}, std::pair{&curve.preview, "detail row"}}) {
      const std::string name = std::string(curve.method) + ", " + where;
      figure->print(name.c_str());
      const bool within = median(figure->percent) <= kTargetPercent;
      withinTarget = withinTarget && within;
      std::printf("  %s (target %.0f %%)\n", within ? "within" : "OVER", kTargetPercent);
    }
  }
  curves.clear();
  return withinTarget ? 0 : 2;
}
