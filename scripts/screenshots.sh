#!/usr/bin/env bash
# Regenerates the README's pictures in docs/screenshots/: the program's own
# headless frames at a modest size, then cut to 256-colour PNGs
# (scripts/pngsmall.py) so each stays small. A run repeats exactly, so the
# same build makes the same pictures.
#   main-menu.png  the main menu over the title screen
#   levels.png     the level list of a player with five levels cleared
#   dojo.png       a dojo fight against a formation of eight
#   street.png     the street with its props, the hero facing one of six
# usage: scripts/screenshots.sh [--no-build]   (BUILD_DIR, default build/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
[[ $build = /* ]] || build=$root/$build
readonly kWindow=568x320
readonly out=$root/docs/screenshots

case ${1:-} in
    --no-build) ;;
    "") [[ -f $build/CMakeCache.txt ]] || cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
        cmake --build "$build" -j4 --target kestufight kestu_savedump assets >/dev/null ;;
    *) echo "usage: scripts/screenshots.sh [--no-build]" >&2; exit 2 ;;
esac
exe=$build/kestufight
savedump=$build/tools/savedump/kestu_savedump
[[ -x $exe && -x $savedump ]] || { echo "no kestufight or kestu_savedump in $build" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/kestu-shots.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# shot NAME SAVE-LINES ARGS...: one headless run from a save of those lines.
shot() {
    local name=$1 lines=$2
    shift 2
    printf '%s' "$lines" | "$savedump" --write "$work/$name"
    "$exe" --headless --window "$kWindow" --save-dir "$work/$name" --screenshot "$work/$name.png" "$@" \
        >"$work/$name.log" 2>&1 || { echo "$name: the run failed:" >&2; tail -n 5 "$work/$name.log" >&2; exit 1; }
    python3 "$root/scripts/pngsmall.py" "$work/$name.png"
    mv "$work/$name.png" "$out/$name.png"
    echo "$out/$name.png ($(stat -c %s "$out/$name.png") bytes)"
}

# Best times in ticks (40 a second) of the first five levels.
cleared=$'level 0 1500\nlevel 1 1800\nlevel 2 2100\nlevel 3 2500\nlevel 4 3000\n'
shot main-menu "" --frames 180
# The built-in player taps start, then waits on the level list.
shot levels "money 4321"$'\n'"$cleared" --autoplay --frames 200
shot dojo "" --fight 6 --enemies 8 --autoplay --frames 300
shot street "" --fight 20 --enemies 6 --autoplay --frames 300
