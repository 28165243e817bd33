#!/usr/bin/env bash
# The soak: the built-in player under AddressSanitizer, UndefinedBehavior-
# Sanitizer and LeakSanitizer, in a build of its own (build-asan/).
#   street: --fight 20 --autoplay runs, seed after seed from --seed on, until
#           the street has been fought for --street-ticks ticks in all (the
#           street is never won, so one fight ends with a defeat long before)
#   dojo:   one --autoplay run from launch through the menus, which goes on
#           to the next level after each win, for --frames frames; at least
#           --fights dojo fights must end in it
# Both start from a crafted save holding the costume unlocked last (paid for,
# selected) and coins for every fight, so the dojo run climbs level by level.
#
# usage: scripts/soak.sh [--street-ticks N] [--frames N] [--fights N]
#                        [--seed S] [--no-build]
#   --street-ticks N  street ticks to fight in all (default 20000)
#   --frames N        frames of the dojo run (default 18000)
#   --fights N        dojo fights that must end in the dojo run (default 10)
#   --seed S          first seed (default 1)
#   --no-build        use the build as it is (BUILD_DIR, default build-asan/)
#
# Every run must exit 0 with no sanitizer report, and every review the loader
# writes when a fight is unloaded (" [ IDX] (REF) - NAME" per resource still
# in use) must show the container's own resources alone, each with its
# expected holders (table below), nothing of the fight.
# Exit status: 0 clean, 1 a report, a failed run or a resource left over,
# 2 bad usage.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-asan}
[[ $build = /* ]] || build=$root/$build

readonly kStreetLevel=20
readonly kWindow=284x160    # small and fast; a fight is the same at any size
readonly kCoins=1000000     # more than any number of fights costs
readonly kTicksPerSecond=40

usage() { sed -n '13,19p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; }
count() { [[ ${2:-} =~ ^[1-9][0-9]*$ ]] || { echo "$1 takes a whole number from 1 up" >&2; usage; }; }
street_ticks=20000 frames=18000 fights=10 seed=1 build_first=1
while (($#)); do
    case $1 in
        --street-ticks) count "$1" "${2:-}"; street_ticks=$2; shift 2 ;;
        --frames) count "$1" "${2:-}"; frames=$2; shift 2 ;;
        --fights) count "$1" "${2:-}"; fights=$2; shift 2 ;;
        --seed) [[ ${2:-} =~ ^[0-9]+$ ]] || { echo "--seed takes a whole number" >&2; usage; }
                seed=$2; shift 2 ;;
        --no-build) build_first=0; shift ;;
        *) echo "unknown option '$1'" >&2; usage ;;
    esac
done

if ((build_first)); then
    # The same sanitizer build scripts/test-asan.sh makes (and shares).
    if [[ ! -f $build/CMakeCache.txt ]]; then
        cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTU_SANITIZE=ON \
            -DKESTU_BUILD_BENCH=OFF >/dev/null
    fi
    cmake --build "$build" -j4 --target kestufight kestu_savedump assets >/dev/null
fi
grep -q '^KESTU_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null ||
    { echo "$build is not a sanitizer build (configure it with -DKESTU_SANITIZE=ON)" >&2; exit 1; }
exe=$build/kestufight
savedump=$build/tools/savedump/kestu_savedump
[[ -x $exe && -x $savedump ]] || { echo "no kestufight or kestu_savedump in $build" >&2; exit 1; }
# The archive of this build opens with the password it was built with, which
# need not be the one of the build that runs this (ctest's environment).
KESTU_ARCHIVE_PASSWORD=$(sed -n 's/^KESTU_ARCHIVE_PASSWORD:[A-Z]*=//p' "$build/CMakeCache.txt")
export KESTU_ARCHIVE_PASSWORD

# Leaks are looked for at exit; any report stops the run with a failure.
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

work=$(mktemp -d "${TMPDIR:-/tmp}/kestu-soak.XXXXXX")
trap 'rm -rf "$work"' EXIT
costume=$("$savedump" --costumes | awk 'END { print $1 }')
crafted_save() { printf 'money %d\ncostume %d 1\nselected %d\n' "$kCoins" "$costume" "$costume" | "$savedump" --write "$1"; }

failed=0
# run NAME ARGS...: one sanitized run into $work/NAME/{out,err}; 0 when clean.
run() {
    local name=$1 dir=$work/$1 rc=0
    shift
    crafted_save "$dir"
    "$exe" --headless --verbose --window "$kWindow" --save-dir "$dir" "$@" >"$dir/out" 2>"$dir/err" || rc=$?
    if ((rc)) || grep -q -E 'Sanitizer|runtime error:' "$dir/err"; then
        echo "FAIL $name: exit $rc, its report:" >&2
        grep -a -E -A12 'ERROR: |runtime error:' "$dir/err" | head -n 40 >&2 || tail -n 20 "$dir/err" >&2
        failed=1
        return 1
    fi
}

# "m:ss.hh" of an end line -> ticks.
ticks_of() { awk -v t="$1" -v tps="$kTicksPerSecond" 'BEGIN { split(t, p, "[:.]"); printf "%d\n", ((p[1] * 60 + p[2]) * 100 + p[3]) * tps / 100 + 0.5 }'; }

start=$SECONDS
fought=0 runs=0 s=$seed
while ((fought < street_ticks)); do
    run "street-$s" --fight "$kStreetLevel" --autoplay --seed "$s" --frames $((street_ticks - fought + 200)) || break
    end=$(grep -a -E '^street: ' "$work/street-$s/out" | tail -n 1)
    [[ $end =~ ^street:\ [a-z]+\ (in|at)\ ([0-9]+:[0-9]{2}\.[0-9]{2}) ]] ||
        { echo "FAIL street-$s: no end line" >&2; failed=1; break; }
    t=$(ticks_of "${BASH_REMATCH[2]}")
    ((t > 0)) || { echo "FAIL street-$s: a fight of no ticks ($end)" >&2; failed=1; break; }
    echo "street seed $s: $end ($t ticks)"
    fought=$((fought + t)) runs=$((runs + 1)) s=$((s + 1))
done
echo "street: $fought ticks in $runs runs, $((SECONDS - start)) s"

start=$SECONDS
dojo_fights=0
if run dojo --autoplay --seed "$seed" --frames "$frames"; then
    grep -a -E '^level [0-9]+: ' "$work/dojo/out" | sed 's/^/  /'
    dojo_fights=$(grep -a -c -E '^level [0-9]+: (won|lost) ' "$work/dojo/out" || true)
    ((dojo_fights >= fights)) ||
        { echo "FAIL dojo: $dojo_fights fights ended in $frames frames, $fights wanted" >&2; failed=1; }
fi
echo "dojo: $dojo_fights fights ended in $frames frames, $((SECONDS - start)) s"

# The reviews. Each is the texture list, then the sound list, each walked
# from its last entry to its first, so a new list starts where the index
# does not fall; the container always holds a texture and a sound, so both
# lists of every review show. Expected: the container's fonts (a sheet
# each), the two control sheets' one texture, the click sound (also one of
# the hero's sounds), the hero definition's body textures and sounds, and
# after a fight left through the menus the costume pick's backdrop, which
# is loaded before the fight goes. Anything else is the fight's.
cat "$work"/*/err | grep -a -o -E ' \[ *[0-9]+\] \( *[0-9]+\) - [^ []*' | awk '
    BEGIN {
        want["GL3DData/ui/text01.png"] = 2; want["GL3DData/ui/text02.png"] = 2
        want["GL3DData/ui/joys2.png"] = 3; want["sfx/break_A1_08154.mp3"] = 3
        want["GL3DData/ui/ui_kestus.png"] = 2
    }
    function expected(name) {
        if (name in want) return want[name]
        if (name ~ /^GL3DData\/t\/actor_01_dif_[a-z0-9]+\.png$/ || name ~ /^sfx\/[A-Za-z0-9_]+\.mp3$/) return 2
        return 0
    }
    {
        idx = $0; sub(/^ \[ */, "", idx); sub(/\].*/, "", idx)
        ref = $0; sub(/^[^(]*\( */, "", ref); sub(/\).*/, "", ref)
        name = $0; sub(/^[^)]*\) - /, "", name)
        if (NR == 1 || idx + 0 >= last) { lists++; if (lists % 2 == 1) reviews++ }
        last = idx + 0
        e = expected(name)
        if (e == 0) { printf "FAIL review %d: %s (%d holders) is left over from the fight\n", reviews, name, ref; bad++ }
        else if (ref + 0 != e) { printf "FAIL review %d: %s has %d holders, %d expected\n", reviews, name, ref, e; bad++ }
    }
    END { printf "reviews: %d after fights, %d entries left over or mis-held\n", reviews, bad + 0; exit bad > 0 }
' || failed=1

reports=$(cat "$work"/*/err | grep -a -c -E 'Sanitizer|runtime error:' || true)
echo "sanitizer reports: $reports"
((failed == 0)) && echo "PASS soak" || echo "FAIL soak"
exit "$failed"
