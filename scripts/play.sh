#!/usr/bin/env bash
# Builds and runs the game: a window when a display is available, otherwise
# a headless run that writes screenshots to out/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/kestufight "$@"
fi
mkdir -p out
echo "No display: running headless, screenshot in out/title.png"
build/kestufight --headless --frames 120 --screenshot out/title.png "$@"
