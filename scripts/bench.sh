#!/usr/bin/env bash
# Builds and runs the benchmarks (optimised build in build-bench/) and prints each measurement
# beside its baseline from the same run: medians over the repetitions, with the lowest and highest
# run in brackets.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$top/build-bench"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --parallel 6 --target bench_catalogue

echo "== catalogue"
json="$(mktemp)"
trap 'rm -f "$json"' EXIT
"$build/bench/bench_catalogue" --benchmark_repetitions="${HALVORN_BENCH_REPETITIONS:-5}" \
  --benchmark_out="$json" --benchmark_out_format=json "$@"
python3 - "$json" <<'PY'
import json, statistics, sys
runs = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("run_type") == "iteration":
        runs.setdefault(b["run_name"], []).append(b)
def spread(values, digits=1, unit=""):
    return (f"{statistics.median(values):.{digits}f}{unit} "
            f"[{min(values):.{digits}f}-{max(values):.{digits}f}]")
def ms(name): return [r["real_time"] for r in runs[name]]
for scale in (1, 10):
    if f"BM_LoadAgainstBarePass/{scale}" not in runs: continue
    paired = runs[f"BM_LoadAgainstBarePass/{scale}"]
    size = paired[0].get("MB", 0)
    bare = [r["bare_ms"] for r in paired]
    load = [r["load_ms"] for r in paired]
    ratios = [r["ratio"] for r in paired]
    print(f"load x{scale} ({size:.1f} MB), loadData and a bare expat pass in the same iterations "
          f"({len(paired)} runs, median [lowest-highest]):")
    print(f"  loadData {spread(load, unit=' ms')}, bare pass {spread(bare, unit=' ms')}")
    print(f"  median of the per-run ratios {spread(ratios, 2, 'x')}; "
          f"ratio of the medians {statistics.median(load) / statistics.median(bare):.2f}x (target 1.5x)")
    if f"BM_CatalogueReader/{scale}" in runs and f"BM_BareExpatPass/{scale}" in runs:
        print(f"  reader alone against the bare pass, separate runs: ratio of the medians "
              f"{statistics.median(ms(f'BM_CatalogueReader/{scale}')) / statistics.median(ms(f'BM_BareExpatPass/{scale}')):.2f}x")
for arg in (0, 1):
    name = f"BM_UpdateSelectedWithSearch/{arg}"
    if name not in runs: continue
    r = runs[name][0]
    print(f"updateSelected with search text ({int(r['planets'])} planets, {int(r['selected'])} selected): "
          f"{spread(ms(name), 2, ' ms')} (target 5 ms)")
PY

echo "== fixed-function views (night sky, size comparison) at 1280x800"
cmake --build "$build" --parallel 4 --target bench_es1 >/dev/null
"$build/bench/es1/bench_es1" "${HALVORN_ES1_FRAMES:-120}"
