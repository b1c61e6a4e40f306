#!/usr/bin/env bash
# Regenerates bundle/starcolors.binary.
#   bash tools/starcolors/make.sh BUILD_DIR
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(cd "${1:-$top/build}" && pwd)"
cmake --build "$build" --target make_starcolors >/dev/null
"$build/tools/starcolors/make_starcolors" "$top/bundle/starcolors.binary"
