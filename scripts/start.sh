#!/usr/bin/env bash
# Installs what is missing, builds the program alone (the tests, benchmarks and tools are built
# by scripts/test.sh), and starts Halvorn.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
HALVORN_BUILD_TARGETS=halvorn bash "$top/scripts/setup.sh"
exec "$top/build/src/app/halvorn" "$@"
