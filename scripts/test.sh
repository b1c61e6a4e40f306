#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the whole suite (GL tests under a virtual
# X server), the catalogue, platform, toolkit and shell tests and a windowed session again under
# AddressSanitizer and UndefinedBehaviorSanitizer, and each fuzz target for a short while.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"
fuzz_seconds="${HALVORN_FUZZ_SECONDS:-20}"

bash "$top/scripts/setup.sh"

echo "== test suite"
# One X server of our own for the GL tests. The server picks a free display number itself and
# reports it (xvfb-run -a guesses one, and two runs started at once can share a server that the
# first one's end then takes away).
display_file="$(mktemp)"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true; rm -f "$display_file"' EXIT
for _ in $(seq 300); do
  [[ -s "$display_file" ]] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
[[ -s "$display_file" ]] || { echo "Xvfb reported no display" >&2; exit 1; }
(cd "$top/build" && DISPLAY=":$(head -n 1 "$display_file")" \
  ctest --output-on-failure --parallel "$jobs" --timeout 300)

echo "== catalogue, platform, toolkit, shell and a windowed session under AddressSanitizer and UndefinedBehaviorSanitizer"
# -O1 keeps the sanitized session within its time; undefined behaviour fails like a crash.
san_flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined -O1"
cmake -S "$top" -B "$top/build-asan" -G Ninja -DHALVORN_CORE_ONLY=OFF -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_CXX_FLAGS="$san_flags" -DCMAKE_C_FLAGS="$san_flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$top/build-asan" --parallel "$jobs" --target test_catalogue test_platform test_toolkit test_shell test_app
(cd "$top/build-asan" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure --parallel "$jobs" -L catalogue)
# Qt, fontconfig and Mesa keep memory to the end of the process by design: leaks are looked for in
# the catalogue's run above, memory faults and undefined behaviour everywhere. The platform's tests
# hold the HTTP client, the bridge's replies, the single instance and the log; the toolkit's the
# navigation, tables, gestures and sharing; the shell's the address handling; the sessions tour the screens in windows on the X server.
(cd "$top/build-asan" && DISPLAY=":$(head -n 1 "$display_file")" \
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure --parallel "$jobs" --timeout 600 -L 'platform|toolkit|shell')
(cd "$top/build-asan" && DISPLAY=":$(head -n 1 "$display_file")" QT_QPA_PLATFORM=xcb \
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure --parallel "$jobs" --timeout 600 \
  -R '^(UserSessionTest|PhoneSessionTest|PicturesSessionTest)\.')

if [[ -f "$top/fuzz/CMakeLists.txt" ]]; then
  echo "== fuzz targets, ${fuzz_seconds}s each"
  cmake -S "$top" -B "$top/build-fuzz" -G Ninja -DHALVORN_CORE_ONLY=ON -DHALVORN_FUZZ=ON \
    -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
  cmake --build "$top/build-fuzz" --parallel "$jobs"
  for target in "$top"/build-fuzz/fuzz/fuzz_*; do
    [[ -x "$target" ]] || continue
    name="$(basename "$target")"
    corpus="$top/fuzz/corpus/${name#fuzz_}"
    work="$(mktemp -d)"
    echo "-- $name"
    log="$work.log"
    # A finding ends the target with a non-zero status: the run fails with the whole report.
    if ! "$target" -max_total_time="$fuzz_seconds" -max_len=65536 -print_final_stats=1 \
      -artifact_prefix="$work/" "$work" "$corpus" >"$log" 2>&1; then
      cat "$log"
      echo "$name found a fault; the input is in $work" >&2
      exit 1
    fi
    grep -E '^#[0-9]+[[:space:]]+DONE|stat::(number_of_executed_units|average_exec_per_sec)' "$log" || true
    rm -f "$log"
    rm -rf "$work"
  done
fi
echo "== all tests passed"
