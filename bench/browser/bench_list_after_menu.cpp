// The planet list's page-scroll frame in a window that showed the main menu's GL backdrop before
// against the same frame in a window that never showed it, alternating in the same run: a GL
// view must not leave the rest of its window slower. CPU time of the process and wall time per
// frame; a frame that painted no row fails the run.
//
// Needs a display: xvfb-run -a build/bench/browser/bench_list_after_menu [frames]
#include <time.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QScrollBar>
#include <QStackedWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchStore.h"
#include "PaintedRows.h"
#include "browser/list/PlanetListScreens.h"
#include "graphics/Bundle.h"
#include "graphics/GraphicsSetup.h"
#include "graphics/MainMenuBackdrop.h"
#include "toolkit/NavigationStack.h"

namespace {

using halvorn::bench::PaintedRows;

// The widget that shows the backdrop among other widgets.
QWidget* backdropWidget(halvorn::graphics::MainMenuBackdrop* view) { return view->container(); }

double processCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// A window holding the planet list, and optionally the backdrop in front of it at first.
struct ListWindow {
  ListWindow(halvorn::BrowserContext& context, bool withBackdrop) {
    auto* list = new halvorn::PlanetListViewController(context);
    view = list->listView();
    navigation = new halvorn::NavigationController(list);
    if (withBackdrop) {
      backdrop = new halvorn::graphics::MainMenuBackdrop;
      stack.addWidget(backdropWidget(backdrop));
    }
    stack.addWidget(navigation);
    stack.resize(768, 1024);
    rows = new PaintedRows(view);
  }

  QStackedWidget stack;
  halvorn::NavigationController* navigation = nullptr;
  halvorn::graphics::MainMenuBackdrop* backdrop = nullptr;
  QListView* view = nullptr;
  PaintedRows* rows = nullptr;
  std::vector<double> cpuMs;
  std::vector<double> wallMs;
  long long painted = 0;
};

// One page down (back to the top at the end), painted through the event loop.
bool scrollFrame(ListWindow& window) {
  QScrollBar& bar = *window.view->verticalScrollBar();
  const int next = bar.value() >= bar.maximum() ? 0 : bar.value() + bar.pageStep();
  const long long before = window.rows->painted();
  const double cpu0 = processCpuSeconds();
  QElapsedTimer wall;
  wall.start();
  bar.setValue(next);
  const long long painted = window.rows->waitForFrame(before);
  window.wallMs.push_back(wall.nsecsElapsed() / 1e6);
  window.cpuMs.push_back(1000.0 * (processCpuSeconds() - cpu0));
  window.painted += painted;
  return painted > 0;
}

void settle(int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < milliseconds) QCoreApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(5, std::atoi(argv[1])) : 60;
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "xcb", 1);
  halvorn::graphics::configureGraphicsBeforeApplication();
  QApplication app(argc, argv);
  if (QGuiApplication::platformName() == "offscreen") {
    std::fprintf(stderr, "needs a display with GL: run under xvfb-run -a\n");
    return 1;
  }
  // The backdrop draws the galaxy from the bundle's textures, as in the application.
  halvorn::graphics::BundleFolder::setApplicationRoot(QStringLiteral(HALVORN_BUNDLE_DIR));
  halvorn::bench::BenchStore data;
  ListWindow never(*data.context, false);
  ListWindow shown(*data.context, true);
  never.stack.show();
  shown.stack.show();
  // The menu's backdrop draws for a while, then the list takes its place in the same window.
  settle(1500);
  QElapsedTimer waited;
  waited.start();
  while (!shown.backdrop->hasDrawnItsGalaxy() && waited.elapsed() < 30000) settle(100);
  if (!shown.backdrop->hasDrawnItsGalaxy()) {
    std::fprintf(stderr, "the backdrop never drew its galaxy: no figure\n");
    return 1;
  }
  shown.stack.setCurrentWidget(shown.navigation);
  settle(500);
  for (int i = 0; i < frames; ++i) {
    if (!scrollFrame(never) || !scrollFrame(shown)) {
      std::fprintf(stderr, "a frame painted no row\n");
      return 1;
    }
  }
  const double neverCpu = median(never.cpuMs);
  const double shownCpu = median(shown.cpuMs);
  std::printf("page-scroll frames of the planet list, %d each, medians:\n", frames);
  std::printf("  window that never showed the backdrop: %6.2f ms CPU, %6.2f ms wall, %.1f rows\n",
              neverCpu, median(never.wallMs), static_cast<double>(never.painted) / frames);
  std::printf("  window that showed the backdrop:       %6.2f ms CPU, %6.2f ms wall, %.1f rows\n",
              shownCpu, median(shown.wallMs), static_cast<double>(shown.painted) / frames);
  std::printf("  ratio (CPU): %.2f, (wall): %.2f\n", shownCpu / neverCpu,
              median(shown.wallMs) / median(never.wallMs));
  return 0;
}
