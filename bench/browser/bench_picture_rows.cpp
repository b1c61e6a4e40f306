// Opening a planet's detail table (made, filled, laid out, painted and closed) while the host-star
// row's cut-out request is pending at a service that never answers, against opening the same
// table without that row, in the same run: the picture row must not slow the table down.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "BenchStore.h"
#include "SessionFixture.h"
#include "browser/BrowserContext.h"
#include "browser/detail/DetailScreens.h"
#include "browser/pictures/PictureScreens.h"
#include "catalogue/Planet.h"
#include "platform/QtHttpClient.h"
#include "toolkit/NavigationStack.h"

namespace halvorn::bench {
namespace {

// Accepts connections on 127.0.0.1 and never answers: every cut-out request stays pending.
class SilentServer : public QObject {
 public:
  SilentServer() {
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) socket->setParent(this);
    });
  }
  QString base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(server_.serverPort()); }

 private:
  QTcpServer server_;
};

// The shared bench store's catalogue, and two browser contexts over it: one whose detail tables
// carry the cut-out row, asking a service that never answers, and one without that row.
struct Fixture {
  Fixture() {
    for (CatalogueBody* body : bench.store->planetAll()) {
      if (body->isPlanet() && ImageRow::hasSkyPosition(static_cast<Planet&>(*body))) {
        planets.push_back(static_cast<Planet*>(body));
      }
      if (planets.size() == 64) break;
    }
    withRow = makeContext(true);
    withoutRow = makeContext(false);
  }

  std::unique_ptr<BrowserContext> makeContext(bool cutoutRow) {
    auto context =
        std::make_unique<BrowserContext>(*bench.store, bench.format, bench.clock, bench.links);
    context->services.http = &http;
    context->services.cutoutServer = silent.base();
    registerPicturesAndProvenance(*context);
    if (!cutoutRow) context->rows.erase(QStringLiteral("ImageRow"));
    return context;
  }

  BenchStore bench;
  SilentServer silent;
  QtHttpClient http{nullptr, OutsideServices::kMaxDownloadBytes};
  std::vector<Planet*> planets;
  std::unique_ptr<BrowserContext> withRow;
  std::unique_ptr<BrowserContext> withoutRow;
};

Fixture& fixture() { return SessionFixture<Fixture>::get(); }

// Called by main() before the application object goes.
void releaseFixture() { SessionFixture<Fixture>::release(); }

// One opening: the table made for the planet (a new one each time, so that the shared row asks
// anew), shown in a navigation stack, painted, and closed.
void openDetailTable(BrowserContext& context, Planet* planet) {
  auto* table = new PlanetDetailController(context);
  table->setPlanet(planet);
  NavigationController navigation(table);
  navigation.resize(768, 1024);
  navigation.show();
  QApplication::processEvents();
  navigation.repaint();
}

void openDetailTables(benchmark::State& state, BrowserContext& context) {
  Fixture& f = fixture();
  std::size_t i = 0;
  for (auto _ : state) openDetailTable(context, f.planets[i++ % f.planets.size()]);
  state.counters["planets"] = static_cast<double>(f.planets.size());
}

// Both openings in every iteration, timed apart: the ratio holds even while the machine's load
// drifts between separate runs.
void BM_OpenDetailPaired(benchmark::State& state) {
  Fixture& f = fixture();
  using Clock = std::chrono::steady_clock;
  Clock::duration without{};
  Clock::duration with{};
  std::size_t i = 0;
  for (auto _ : state) {
    Planet* planet = f.planets[i % f.planets.size()];
    // Each goes first every other time, so that neither gains from the other's warm caches.
    const bool withFirst = (i++ % 2) == 1;
    const auto start = Clock::now();
    openDetailTable(withFirst ? *f.withRow : *f.withoutRow, planet);
    const auto middle = Clock::now();
    openDetailTable(withFirst ? *f.withoutRow : *f.withRow, planet);
    const auto end = Clock::now();
    without += withFirst ? end - middle : middle - start;
    with += withFirst ? middle - start : end - middle;
  }
  const auto ms = [&state](Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count() /
           static_cast<double>(state.iterations());
  };
  state.counters["without_ms"] = ms(without);
  state.counters["pending_ms"] = ms(with);
  state.counters["ratio"] = ms(with) / ms(without);
}

void BM_OpenDetailWithoutCutoutRow(benchmark::State& state) {
  openDetailTables(state, *fixture().withoutRow);
}

void BM_OpenDetailWithCutoutPending(benchmark::State& state) {
  Fixture& f = fixture();
  openDetailTables(state, *f.withRow);
  auto& row = dynamic_cast<ImageRow&>(*f.withRow->visualRows().planetRows().at(0));
  // The row really waited on the service.
  state.counters["pending"] = row.isDownloading() ? 1 : 0;
}

BENCHMARK(BM_OpenDetailWithoutCutoutRow)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_OpenDetailWithCutoutPending)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_OpenDetailPaired)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace halvorn::bench

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // The shared picture cache finds the bundle as the program does; here it is the source's.
  setenv("HALVORN_BUNDLE_DIR", HALVORN_BUNDLE_DIR, 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  halvorn::bench::releaseFixture();
  return 0;
}
