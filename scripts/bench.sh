#!/usr/bin/env bash
# Builds and runs the benchmarks (optimised build in build-bench/) and prints each measurement
# beside its baseline from the same run.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$top/build-bench"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHALVORN_CORE_ONLY=ON \
  -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --parallel 6 --target bench_catalogue

echo "== catalogue"
json="$(mktemp)"
trap 'rm -f "$json"' EXIT
"$build/bench/bench_catalogue" --benchmark_repetitions="${HALVORN_BENCH_REPETITIONS:-3}" \
  --benchmark_report_aggregates_only=true --benchmark_out="$json" --benchmark_out_format=json
python3 - "$json" <<'PY'
import json, sys
runs = {b["run_name"]: b for b in json.load(open(sys.argv[1]))["benchmarks"] if b.get("aggregate_name") == "median"}
def ms(name): return runs[name]["real_time"]
for scale in (1, 10):
    size = runs[f"BM_BareExpatPass/{scale}"].get("MB", 0)
    reader = ms(f"BM_CatalogueReader/{scale}") / ms(f"BM_BareExpatPass/{scale}")
    paired = runs[f"BM_LoadAgainstBarePass/{scale}"]
    print(f"load x{scale} ({size:.1f} MB): loadData {paired['load_ms']:.1f} ms against a bare expat pass of "
          f"{paired['bare_ms']:.1f} ms in the same iterations = {paired['ratio']:.2f}x (target 1.5x); "
          f"reader alone {reader:.2f}x")
for arg in (0, 1):
    r = runs[f"BM_UpdateSelectedWithSearch/{arg}"]
    print(f"updateSelected with search text ({int(r['planets'])} planets, {int(r['selected'])} selected): {r['real_time']:.2f} ms (target 5 ms)")
PY
