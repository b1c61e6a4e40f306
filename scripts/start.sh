#!/usr/bin/env bash
# Installs what is missing, builds, and starts Halvorn.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$top/scripts/setup.sh"
exec "$top/build/src/app/halvorn" "$@"
