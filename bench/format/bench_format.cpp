// The cost of turning a measured quantity into the label's pieces (unit conversion, scale,
// decimals, value and error texts), against the least any formatter must do: write the value and
// its two errors with a fixed number of decimals.

#include <benchmark/benchmark.h>

#include <cstdio>

#include "catalogue/NumberFormat.h"
#include "catalogue/NumberFormatNotation.h"

namespace halvorn {
namespace {

const FloatE kMasses[] = {
    {1.2f, 0.1f, 0.12f, kFloatNaN, kFloatNaN},
    {0.05f, 0.01f, 0.01f, kFloatNaN, kFloatNaN},
    {123456.f, 2000.f, 3000.f, kFloatNaN, kFloatNaN},
    {kFloatNaN, kFloatNaN, kFloatNaN, 2.f, 13.f},
    {0.0005f, kFloatNaN, kFloatNaN, kFloatNaN, kFloatNaN},
};

void BM_BaselinePrintfThreeNumbers(benchmark::State& state) {
  char buffer[64];
  std::size_t i = 0;
  for (auto _ : state) {
    const FloatE& q = kMasses[i++ % std::size(kMasses)];
    std::snprintf(buffer, sizeof buffer, "%.2f", double(q.value));
    std::snprintf(buffer, sizeof buffer, "%.2f", double(q.error_minus));
    std::snprintf(buffer, sizeof buffer, "%.2f", double(q.error_plus));
    benchmark::DoNotOptimize(buffer);
  }
}
BENCHMARK(BM_BaselinePrintfThreeNumbers);

void BM_MassIntoLabelPieces(benchmark::State& state) {
  const NumberFormat format;
  NotationLabel label;
  std::size_t i = 0;
  for (auto _ : state) {
    format.setMass(kMasses[i++ % std::size(kMasses)], label);
    benchmark::DoNotOptimize(label.pieces().data.data());
  }
}
BENCHMARK(BM_MassIntoLabelPieces);

}  // namespace
}  // namespace halvorn

BENCHMARK_MAIN();
