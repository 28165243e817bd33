#!/usr/bin/env bash
# Builds everything and runs every test (unit, GL through headless EGL,
# end-to-end runs of the program). Needs no display and no sound card.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh
cd "${BUILD_DIR:-build}"
ctest --output-on-failure -j"$(nproc)" --timeout 600
