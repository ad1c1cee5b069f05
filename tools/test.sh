#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: offscreen,
# except the live tests, which start an X server of their own (tests/live/).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TESSARY_BUILD_DIR:-$root/build}"
bash "$root/tools/deps.sh"
bash "$root/tools/build.sh"
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure -j "$(nproc)"
