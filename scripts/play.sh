#!/usr/bin/env bash
# Builds and runs the game: a window when a display is available, otherwise
# a headless demo in which the built-in player taps through the menus and
# fights, with screenshots of the way written to out/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/kestufight "$@"
fi
mkdir -p out
save=$(mktemp -d)
trap 'rm -rf "$save"' EXIT
echo "No display: a headless autoplay demo (seed 1); screenshots in out/, its log in out/demo.log"
: > out/demo.log
# A run repeats exactly for its seed, so each picture is the same run cut at
# another frame: the main menu, the level list, the costumes, the fight, the win.
for shot in 180:menu 200:levels 220:costumes 900:fight 1310:win; do
  frames=${shot%%:*}
  name=${shot##*:}
  rm -rf "${save:?}"/*
  if ! build/kestufight --headless --autoplay --seed 1 --frames "$frames" --save-dir "$save" \
      --screenshot "out/$name.png" "$@" >"$save/out.txt" 2>>out/demo.log; then
    cat "$save/out.txt"
    tail -n 5 out/demo.log >&2
    exit 1
  fi
  grep -E '^(level|street)' "$save/out.txt" | sed 's/^/  /' || true
  echo "  out/$name.png (frame $frames)"
done
