// A keystroke in the planet list's search bar over a catalogue of the real download's size (the
// selection rebuilt, the model reset and the visible rows painted by the event loop) against the
// bare selection rebuild of the store (and, as a second figure, a plain list view's frame after a
// reset to the same rows), and a page-scroll frame of the list against a plain list view showing
// the same rows at the same height, all in the same run. A frame that painted no row fails its
// benchmark.
#include <benchmark/benchmark.h>

#include <QAbstractListModel>
#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "BenchStore.h"
#include "PaintedRows.h"
#include "SessionFixture.h"
#include "browser/list/PlanetListScreens.h"
#include "catalogue/CatalogueBody.h"
#include "catalogue/ListFilter.h"
#include "toolkit/NavigationStack.h"

namespace halvorn::bench {
namespace {

// The names of the store's selection in rows of the planet list's height, drawn by Qt's own
// delegate: what a list of the same rows costs without the planet cells.
class PlainRows : public QAbstractListModel {
 public:
  explicit PlainRows(const PlanetManager& store) : names_(&all_) { all_ = namesOf(store); }
  static std::vector<QString> namesOf(const PlanetManager& store) {
    std::vector<QString> names;
    for (const auto* body : store.psoSelected()) {
      names.push_back(QString::fromStdString(body->identifier()));
    }
    return names;
  }
  // Shows other rows, as a reset after a search would; null shows the whole selection again.
  void show(const std::vector<QString>* names) {
    beginResetModel();
    names_ = names != nullptr ? names : &all_;
    endResetModel();
  }
  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(names_->size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role == Qt::DisplayRole) return names_->at(static_cast<std::size_t>(index.row()));
    if (role == Qt::SizeHintRole) return QSize(0, PlanetCell::kRowHeight);
    return {};
  }

 private:
  std::vector<QString> all_;
  const std::vector<QString>* names_;
};

// Two texts typed in turn, so that every keystroke changes the selection: a narrow search (a few
// hundred rows) or a wide one (thousands).
const char* textFor(std::int64_t iteration, std::int64_t wide) {
  if (wide != 0) return iteration % 2 == 0 ? "b" : "c";
  return iteration % 2 == 0 ? "hip 4" : "hip 5";
}

// The planet list and a plain list over the same rows, each in a window of the same size.
struct Fixture {
  Fixture() {
    list = new PlanetListViewController(*data.context);
    navigation = std::make_unique<NavigationController>(list);
    navigation->resize(768, 1024);
    navigation->show();
    listRows = new PaintedRows(list->listView());
    plainModel = std::make_unique<PlainRows>(*data.store);
    plain = std::make_unique<QListView>();
    plain->setUniformItemSizes(true);
    plain->setModel(plainModel.get());
    plain->resize(list->listView()->size());
    plain->show();
    plainRows = new PaintedRows(plain.get());
    // The rows each search text selects, for the plain list's resets.
    for (std::int64_t wide = 0; wide < 2; ++wide) {
      for (std::int64_t i = 0; i < 2; ++i) {
        filterText = textFor(i, wide);
        store->updateSelected();
        searchRows[wide][i] = PlainRows::namesOf(*store);
      }
    }
    filterText.clear();
    store->updateSelected();
    QApplication::processEvents();
  }
  ~Fixture() {
    plain.reset();
    navigation.reset();
  }

  BenchStore data;
  PlanetManager* store = data.store.get();
  PlanetListViewController* list = nullptr;
  std::unique_ptr<NavigationController> navigation;
  PaintedRows* listRows = nullptr;
  std::unique_ptr<PlainRows> plainModel;
  std::unique_ptr<QListView> plain;
  PaintedRows* plainRows = nullptr;
  std::vector<QString> searchRows[2][2];
};

Fixture& fixture() { return SessionFixture<Fixture>::get(); }

// Called by main() before the application object goes.
void releaseFixture() { SessionFixture<Fixture>::release(); }

void BM_BareUpdateSelected(benchmark::State& state) {
  Fixture& f = fixture();
  std::int64_t i = 0;
  for (auto _ : state) {
    filterText = textFor(i++, state.range(0));
    f.store->updateSelected();
  }
  state.counters["rows"] = static_cast<double>(f.store->psoSelected().size());
  filterText.clear();
}

// The counters every frame benchmark reports; no painted row is an error, not a fast frame.
void reportFrames(benchmark::State& state, long long painted, long long frames) {
  if (frames == 0 || painted < frames) {
    state.SkipWithError("a frame painted no row");
    return;
  }
  state.counters["rows_painted"] = static_cast<double>(painted) / static_cast<double>(frames);
}

void BM_SearchKeystroke(benchmark::State& state) {
  Fixture& f = fixture();
  std::int64_t i = 0;
  long long painted = 0;
  for (auto _ : state) {
    const long long before = f.listRows->painted();
    // The text as typing hands it over; the event loop then lays out and paints the rows.
    f.list->searchTextChanged(QString::fromLatin1(textFor(i++, state.range(0))));
    painted += f.listRows->waitForFrame(before);
  }
  reportFrames(state, painted, state.iterations());
  state.counters["rows"] = static_cast<double>(f.store->psoSelected().size());
  f.list->cancelSearch();
  QApplication::processEvents();
}

// A plain list's frame after a reset to the rows a keystroke selects (found beforehand, so no
// selection runs): Qt's own share of a keystroke through the screen, for comparison.
void BM_PlainListReset(benchmark::State& state) {
  Fixture& f = fixture();
  const auto& rows = f.searchRows[state.range(0) != 0 ? 1 : 0];
  std::int64_t i = 0;
  long long painted = 0;
  for (auto _ : state) {
    const long long before = f.plainRows->painted();
    f.plainModel->show(&rows[i++ % 2]);
    painted += f.plainRows->waitForFrame(before);
  }
  reportFrames(state, painted, state.iterations());
  state.counters["rows"] = static_cast<double>(f.plainModel->rowCount({}));
  f.plainModel->show(nullptr);
  QApplication::processEvents();
}

// One page down per frame: Arg(0) walks down the list (rows the list has not shown before, as a
// reader scrolls), Arg(1) turns between two pages (rows shown a moment ago).
void scrollFrames(benchmark::State& state, QListView& view, const PaintedRows& rows) {
  QScrollBar& bar = *view.verticalScrollBar();
  bar.setValue(0);
  QApplication::processEvents();
  long long painted = 0;
  bool down = true;
  for (auto _ : state) {
    const long long before = rows.painted();
    int next = bar.value() + bar.pageStep();
    if (state.range(0) == 1) {
      next = down ? bar.pageStep() : 0;
      down = !down;
    } else if (bar.value() >= bar.maximum()) {
      next = 0;
    }
    bar.setValue(next);
    painted += rows.waitForFrame(before);
  }
  reportFrames(state, painted, state.iterations());
}

void BM_ListScrollFrame(benchmark::State& state) {
  Fixture& f = fixture();
  scrollFrames(state, *f.list->listView(), *f.listRows);
}

void BM_PlainListScrollFrame(benchmark::State& state) {
  Fixture& f = fixture();
  scrollFrames(state, *f.plain, *f.plainRows);
}

BENCHMARK(BM_BareUpdateSelected)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchKeystroke)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainListReset)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListScrollFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainListScrollFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// HALVORN_BENCH_SHOT=file.png: the window after a narrow search was typed, as the user sees it.
void saveShot() {
  const QString path = qEnvironmentVariable("HALVORN_BENCH_SHOT");
  if (path.isEmpty()) return;
  Fixture& f = fixture();
  f.list->searchBar()->setText(QStringLiteral("hip 4"));
  f.list->searchTextChanged(f.list->searchBar()->text());
  f.listRows->waitForFrame(f.listRows->painted());
  if (!f.navigation->grab().save(path)) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
  f.list->cancelSearch();
}

}  // namespace
}  // namespace halvorn::bench

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  halvorn::bench::saveShot();
  halvorn::bench::releaseFixture();
  return 0;
}
