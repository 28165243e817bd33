#!/usr/bin/env bash
# The difficulty curve as the built-in player meets it: every dojo level of a
# range fought with --autoplay for a number of seeds, in parallel, from a
# crafted save holding the chosen costume (unlocked and paid for), then one
# line per level and the rules the curve must keep.
#
# usage: scripts/difficulty.sh [--seeds N] [--costume default|strongest]
#                              [--levels A-B] [--no-build]
#   --seeds N     seeds 1 .. N per level (default 5)
#   --costume     default: a new player's costume; strongest: the costume with
#                 the largest sum of bonuses (a tie goes to the larger
#                 product of the factors 1 + bonus), read from the game's table
#   --levels A-B  levels as the player sees them, 1 .. 20 (default 1-20)
#   --no-build    use the build as it is (BUILD_DIR, default build/)
#
# Rules, each printed as a PASS or FAIL line:
#   default costume:   no level is won on more seeds than the level before
#                      it plus one; the mean clear time of the wins rises
#                      from one level with wins to the next
#   strongest costume: levels 18, 19 and 20 are each won on at least one seed
# A level of kShapeBound may stay quicker than the level before it: its fixed
# shape (11 fighters, all in within 296 ticks) clears faster than level 3's
# given table, whatever its placement and order. Its line then reads KNOWN,
# not FAIL; it still fails when it is lost more often than the rule allows.
# Exit status: 0 every rule holds, 1 a rule fails or a run broke, 2 bad usage.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
[[ $build = /* ]] || build=$root/$build

readonly kDojoLevels=20     # numbered levels, shown 1 .. 20
readonly kTopLevels="18 19 20"  # the ones the strongest costume must still win
readonly kWindow=284x160    # small and fast; a fight is the same at any size
readonly kCoins=1000000     # more than any costume's price
readonly kShapeBound="6"    # levels whose clear time may dip (see above)

usage() { sed -n '8,13p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; }
seeds=5 costume=default first=1 last=$kDojoLevels build_first=1
while (($#)); do
    case $1 in
        --seeds) [[ ${2:-} =~ ^[1-9][0-9]*$ ]] || { echo "--seeds takes a whole number from 1 up" >&2; usage; }
                 seeds=$2; shift 2 ;;
        --costume) [[ ${2:-} =~ ^(default|strongest)$ ]] || { echo "--costume takes default or strongest" >&2; usage; }
                   costume=$2; shift 2 ;;
        --levels) [[ ${2:-} =~ ^([0-9]+)-([0-9]+)$ ]] || { echo "--levels takes A-B, like 1-20" >&2; usage; }
                  first=$((10#${BASH_REMATCH[1]})) last=$((10#${BASH_REMATCH[2]}))
                  ((first >= 1 && first <= last && last <= kDojoLevels)) ||
                      { echo "--levels: need 1 <= A <= B <= $kDojoLevels" >&2; usage; }
                  shift 2 ;;
        --no-build) build_first=0; shift ;;
        *) echo "unknown option '$1'" >&2; usage ;;
    esac
done

if ((build_first)); then
    [[ -f $build/CMakeCache.txt ]] || cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$build" -j4 --target kestufight kestu_savedump >/dev/null
fi
exe=$build/kestufight
savedump=$build/tools/savedump/kestu_savedump
[[ -x $exe && -x $savedump ]] || { echo "no kestufight or kestu_savedump in $build" >&2; exit 1; }

# The costume: a new player's selection, or the strongest row of the table.
if [[ $costume = default ]]; then
    # A new player's progress selects the table's first costume.
    costume_line=$("$savedump" --costumes | awk 'NR == 1 { name = $0; sub(/^[^ ]+ [^ ]+ [^ ]+ [^ ]+ /, "", name); print $1, name }')
else
    costume_line=$("$savedump" --costumes | awk '
        { sum = $2 + $3 + $4; prod = (1 + $2) * (1 + $3) * (1 + $4)
          if (NR == 1 || sum > bsum + 1e-6 || (sum > bsum - 1e-6 && prod > bprod)) { bsum = sum; bprod = prod; best = $0 } }
        END { split(best, f, " "); name = best; sub(/^[^ ]+ [^ ]+ [^ ]+ [^ ]+ /, "", name); print f[1], name }')
fi
k=${costume_line%% *}
echo "costume $k (${costume_line#* }), seeds 1-$seeds, levels $first-$last"

work=$(mktemp -d "${TMPDIR:-/tmp}/kestu-difficulty.XXXXXX")
trap 'rm -rf "$work"' EXIT
jobs=()
for ((level = first; level <= last; ++level)); do
    for ((seed = 1; seed <= seeds; ++seed)); do
        dir=$work/$level-$seed
        printf 'money %d\ncostume %d 1\nselected %d\n' "$kCoins" "$k" "$k" | "$savedump" --write "$dir"
        jobs+=("$level $seed $dir")
    done
done

# One fight per job line "LEVEL SEED DIR"; its end line goes to DIR/end.
export exe kWindow
printf '%s\n' "${jobs[@]}" | xargs -P"$(nproc)" -L1 sh -c \
    '"$exe" --headless --fight $(($0 - 1)) --autoplay --seed "$1" --window "$kWindow" --save-dir "$2" \
        >"$2/out" 2>"$2/err"; grep -a -E "^level [0-9]+: " "$2/out" | tail -n 1 >"$2/end" || true'

# "level 6: won in 0:22.72, KO 11/11" per run -> the table and the rules.
for ((level = first; level <= last; ++level)); do
    for ((seed = 1; seed <= seeds; ++seed)); do
        end=$(cat "$work/$level-$seed/end")
        [[ -n $end ]] || { echo "level $level seed $seed: the run ended without an end line:" >&2;
                           tail -n 5 "$work/$level-$seed/err" >&2; exit 1; }
        echo "$level $seed $end"
    done
done | awk -v seeds="$seeds" -v costume="$costume" -v top="$kTopLevels" -v first="$first" -v last="$last" -v bound="$kShapeBound" '
    {
        level = $1
        split($7, t, "[:.]"); secs = t[1] * 60 + t[2] + t[3] / 100
        split($9, ko, "/"); kos[level] += ko[1]; target[level] = ko[2]
        if ($5 == "won") { wins[level]++; time[level] += secs }
    }
    END {
        printf "%-6s %-6s %-10s %s\n", "level", "wins", "clear(s)", "KO(mean/target)"
        for (l = first; l <= last; ++l) {
            ct = wins[l] ? sprintf("%.2f", time[l] / wins[l]) : "-"
            printf "%-6d %d/%-4d %-10s %.1f/%d\n", l, wins[l], seeds, ct, kos[l] / seeds, target[l]
        }
        fail = 0
        if (costume == "default") {
            for (l = first + 1; l <= last; ++l) {
                ok = wins[l] + 0 <= wins[l - 1] + 1
                printf "%s wins: level %d %d <= level %d %d + 1\n", ok ? "PASS" : "FAIL", l, wins[l], l - 1, wins[l - 1]
                fail += !ok
            }
            split(bound, bl, " "); for (i in bl) shapebound[bl[i]] = 1
            prev = 0
            for (l = first; l <= last; ++l) {
                if (!wins[l]) continue
                if (prev) {
                    a = time[prev] / wins[prev]; b = time[l] / wins[l]
                    ok = b > a
                    verdict = ok ? "PASS" : (l in shapebound) ? "KNOWN" : "FAIL"
                    printf "%s clear time: level %d %.2f s > level %d %.2f s\n", verdict, l, b, prev, a
                    fail += verdict == "FAIL"
                }
                prev = l
            }
        } else {
            n = split(top, tops, " ")
            for (i = 1; i <= n; ++i) {
                l = tops[i]
                if (l < first || l > last) continue
                ok = wins[l] >= 1
                printf "%s top level: level %d won %d of %d\n", ok ? "PASS" : "FAIL", l, wins[l], seeds
                fail += !ok
            }
        }
        exit fail ? 1 : 0
    }'
