#!/usr/bin/env bash
# The game's balance as the built-in player meets it, in four tables and the
# rules they must keep. Every run is headless with drawing skipped
# (--no-draw: the same fight as a drawn run, a few times faster), and each
# table says how its runs start.
#
# usage: scripts/difficulty.sh [--seeds A-B] [--parts LIST] [--levels A-B]
#                              [--fights N] [--jobs N] [--keep DIR] [--no-build]
#   --seeds A-B   the seeds, A to B (default 1-40)
#   --parts LIST  which tables, comma-separated (default all):
#                 campaign  the campaign player (--campaign) from a fresh
#                           start: fights per level, costume worn, coins
#                 default   every level and the street in the free costume
#                 worn      every level in the costume the campaign wore on
#                           its first fight there (needs campaign)
#                 strongest every level in the strongest costume
#                 street    the street in each of the ten costumes
#   --levels A-B  the levels of the default and worn tables, 1-20 (default 1-20)
#   --fights N    the campaign's fights at most (default 120)
#   --jobs N      runs at once (default: the cores)
#   --keep DIR    keep every run's report in DIR (default: a temporary folder)
#   --no-build    use the build as it is (BUILD_DIR, default build/)
#
# Per level: wins with their 90 % Wilson interval, the mean and median clear
# time of the wins, the knock-outs reached in the losses (mean, against the
# level's target) and the coins a fight earns (picked up + end-screen bonus).
# Rules, each a PASS or FAIL line (a part that did not run checks nothing):
#   campaign  all 20 levels cleared on at least 90 % of the seeds within the
#             fights; no level takes more than 3 times the mean fights of the
#             level before
#   worn      no level won more often than the level before beyond their
#             90 % intervals' overlap; the win rate falls by at most 30 points
#             from one level to the next
#   strongest the mean clear time rises from each level to the next (level 6
#             excepted: its fixed shape, all eleven in within 296 ticks, clears
#             faster than level 5 whatever the placement; its line reads
#             KNOWN). Measured in the costume that wins every level, so each
#             level's mean is there and no change of costume shows in it.
#   street    survival time and knock-outs rise with the costume's strength
#             (costumestrength: hit points times the blows' mean factor): from
#             each costume to the next stronger one neither falls by more
#             than the noise of 40 seeds (the 90 % interval of the paired
#             difference, every seed fought in both), and the strongest
#             beats the weakest beyond it. Each pair's point estimates are
#             shown, a fall among them marked "(lower)".
# Exit status: 0 every rule holds, 1 a rule fails or a run broke, 2 bad usage.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
[[ $build = /* ]] || build=$root/$build

readonly kDojoLevels=20    # numbered levels, shown 1 .. 20
readonly kStreet=20        # the street's level number
readonly kCostumes=10
readonly kCoins=1000000    # a crafted save pays for any costume
readonly kFrameCap=20000000  # frames a campaign may take (it ends itself long before)
readonly kWilsonZ=1.6449   # 90 %, two-sided
readonly kShapeBound=6     # a level whose clear time may dip (see above)

usage() { sed -n '/^# usage:/,/^#   --no-build/p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; }
range() {
    [[ ${2:-} =~ ^([0-9]+)-([0-9]+)$ ]] || { echo "$1 takes A-B, like 1-40" >&2; usage; }
    lo=$((10#${BASH_REMATCH[1]})) hi=$((10#${BASH_REMATCH[2]}))
    ((lo <= hi)) || { echo "$1: A must not exceed B" >&2; usage; }
}
seed_lo=1 seed_hi=40 first=1 last=$kDojoLevels fights=120 jobs=$(nproc) keep="" build_first=1
parts=campaign,default,worn,strongest,street
while (($#)); do
    case $1 in
        --seeds) range "$1" "${2:-}"; seed_lo=$lo seed_hi=$hi; shift 2 ;;
        --levels) range "$1" "${2:-}"; first=$lo last=$hi
                  ((first >= 1 && last <= kDojoLevels)) || { echo "--levels: 1 <= A <= B <= $kDojoLevels" >&2; usage; }
                  shift 2 ;;
        --parts) [[ ${2:-} =~ ^(campaign|default|worn|strongest|street)(,(campaign|default|worn|strongest|street))*$ ]] ||
                     { echo "--parts takes a list of campaign, default, worn, strongest and street" >&2; usage; }
                 parts=$2; shift 2 ;;
        --fights) [[ ${2:-} =~ ^[1-9][0-9]*$ ]] || { echo "--fights takes a whole number from 1 up" >&2; usage; }
                  fights=$2; shift 2 ;;
        --jobs) [[ ${2:-} =~ ^[1-9][0-9]*$ ]] || { echo "--jobs takes a whole number from 1 up" >&2; usage; }
                jobs=$2; shift 2 ;;
        --keep) [[ -n ${2:-} ]] || { echo "--keep takes a folder" >&2; usage; }
                keep=$2; shift 2 ;;
        --no-build) build_first=0; shift ;;
        *) echo "unknown option '$1'" >&2; usage ;;
    esac
done
has() { [[ ,$parts, == *,$1,* ]]; }
if has worn && ! has campaign; then echo "--parts: worn needs campaign (the costumes it wore)" >&2; usage; fi

if ((build_first)); then
    [[ -f $build/CMakeCache.txt ]] || cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$build" -j4 --target kestufight kestu_savedump >/dev/null
fi
exe=$build/kestufight
savedump=$build/tools/savedump/kestu_savedump
[[ -x $exe && -x $savedump ]] || { echo "no kestufight or kestu_savedump in $build" >&2; exit 1; }

if [[ -n $keep ]]; then
    mkdir -p "$keep"
    work=$(cd "$keep" && pwd)
else
    work=$(mktemp -d "${TMPDIR:-/tmp}/kestu-difficulty.XXXXXX")
    trap 'rm -rf "$work"' EXIT
fi
costumes=$work/costumes.txt   # "number hp punch kick unlock price strength name" per costume
"$savedump" --costumes >"$costumes"
strongest=$(sort -k7,7g "$costumes" | tail -n 1 | cut -d' ' -f1)
started=$(date +%s)

# One run per job line; its report goes to DIR/report, its output beside it.
#   campaign SEED DIR                  a campaign from a fresh start
#   fight LEVEL SEED COSTUME DIR       one fight from a crafted save
onerun() {
    local kind=$1
    if [[ $kind = campaign ]]; then
        local seed=$2 dir=$3
        rm -rf "$dir" && mkdir -p "$dir"
        "$exe" --headless --no-draw --autoplay --campaign "$fights" --frames "$kFrameCap" --seed "$seed" \
            --save-dir "$dir/save" --report "$dir/report" >"$dir/out" 2>"$dir/err" || echo "exit $?" >"$dir/failed"
    else
        local level=$2 seed=$3 costume=$4 dir=$5
        rm -rf "$dir" && mkdir -p "$dir"
        printf 'money %d\ncostume %d 1\nselected %d\n' "$kCoins" "$costume" "$costume" | "$savedump" --write "$dir/save"
        "$exe" --headless --no-draw --fight "$level" --autoplay --seed "$seed" --save-dir "$dir/save" \
            --report "$dir/report" >"$dir/out" 2>"$dir/err" || echo "exit $?" >"$dir/failed"
    fi
}
export -f onerun
export exe savedump fights kFrameCap kCoins
runall() { xargs -P"$jobs" -L1 bash -c 'onerun "$@"' _; }

# Every report line of a part, prefixed with what the run was:
#   PART LEVEL SEED COSTUME key=value ...
collect() {
    local part=$1 dir
    for dir in "$work/$part"/*/; do
        dir=${dir%/}
        if [[ -e $dir/failed || ! -s $dir/report ]]; then
            echo "the run in $dir failed ($(cat "$dir/failed" 2>/dev/null || echo "no report")):" >&2
            tail -n 5 "$dir/err" >&2
            return 1
        fi
        local tag; tag=$(basename "$dir")
        awk -v part="$part" -v tag="$tag" '/^fight=/ { n = split(tag, t, "-"); print part, t[1], t[2], (n > 2 ? t[3] : "-"), $0 }' "$dir/report"
    done
}

echo "kestufight balance: seeds $seed_lo-$seed_hi, $jobs runs at once, drawing skipped (--no-draw)"
results=$work/results.txt
: >"$results"
if has campaign; then
    for ((s = seed_lo; s <= seed_hi; ++s)); do echo "campaign $s $work/campaign/0-$s"; done | runall
    collect campaign >>"$results"
fi
{
    if has default; then
        for ((l = first; l <= last; ++l)); do
            for ((s = seed_lo; s <= seed_hi; ++s)); do echo "fight $((l - 1)) $s 0 $work/default/$l-$s-0"; done
        done
        for ((s = seed_lo; s <= seed_hi; ++s)); do echo "fight $kStreet $s 0 $work/default/21-$s-0"; done
    fi
    if has worn; then
        # Each seed fights a level in the costume its campaign wore at its
        # first fight there; a level its campaign never reached, in the one
        # worn there most often over all seeds (else the free one).
        awk -v first="$first" -v last="$last" -v lo="$seed_lo" -v hi="$seed_hi" -v work="$work" '
            $1 == "campaign" {
                for (i = 5; i <= NF; ++i) { split($i, kv, "="); v[kv[1]] = kv[2] }
                l = v["level"] + 1; s = $3
                if (!((l, s) in firstworn)) firstworn[l, s] = v["costume"]
                worn[l, v["costume"]]++
            }
            END {
                for (l = first; l <= last; ++l) {
                    most = 0
                    for (c = 0; c < 10; ++c) if (worn[l, c] > worn[l, most]) most = c
                    for (s = lo; s <= hi; ++s) {
                        c = ((l, s) in firstworn) ? firstworn[l, s] : most
                        printf "fight %d %d %d %s/worn/%d-%d-%d\n", l - 1, s, c, work, l, s, c
                    }
                }
            }' "$results"
    fi
    if has strongest; then
        for ((l = first; l <= last; ++l)); do
            for ((s = seed_lo; s <= seed_hi; ++s)); do echo "fight $((l - 1)) $s $strongest $work/strongest/$l-$s-$strongest"; done
        done
    fi
    if has street; then
        for ((c = 0; c < kCostumes; ++c)); do
            for ((s = seed_lo; s <= seed_hi; ++s)); do echo "fight $kStreet $s $c $work/street/21-$s-$c"; done
        done
    fi
} | runall
for part in default worn strongest street; do
    if has $part; then collect $part >>"$results"; fi
done
elapsed=$(($(date +%s) - started))

awk -v z="$kWilsonZ" -v first="$first" -v last="$last" -v cap="$fights" -v nseeds=$((seed_hi - seed_lo + 1)) \
    -v parts=",$parts," -v bound="$kShapeBound" -v elapsed="$elapsed" -v coins="$kCoins" -v best="$strongest" '
    function wilson_lo(k, n,   p, c, h) { if (!n) return 0; p = k / n; c = p + z * z / (2 * n); h = z * sqrt(p * (1 - p) / n + z * z / (4 * n * n)); return (c - h) / (1 + z * z / n) }
    function wilson_hi(k, n,   p, c, h) { if (!n) return 0; p = k / n; c = p + z * z / (2 * n); h = z * sqrt(p * (1 - p) / n + z * z / (4 * n * n)); return (c + h) / (1 + z * z / n) }
    function secs(t) { return t / 40 }
    # The median of the n values in a[1..n] (sorted here).
    function median(a, n,   i, j, x) {
        if (!n) return 0
        for (i = 2; i <= n; ++i) { x = a[i]; for (j = i - 1; j >= 1 && a[j] > x; --j) a[j + 1] = a[j]; a[j + 1] = x }
        return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    function has(p) { return index(parts, "," p ",") > 0 }
    # The street runs of costume b less those of a, seed by seed: the mean
    # differences of survival (dt) and kills (dk) with their 90 % intervals.
    function paired(a, b,   s, n, st, sst, sk, ssk, x, y) {
        n = st = sst = sk = ssk = 0
        for (s in sseeds) if (((a, s) in sv) && ((b, s) in sv)) {
            x = sv[b, s] - sv[a, s]; y = skill[b, s] - skill[a, s]
            ++n; st += x; sst += x * x; sk += y; ssk += y * y
        }
        if (n < 2) { dt = dk = dtlo = dthi = dklo = dkhi = 0; return }
        dt = st / n; dk = sk / n
        x = z * sqrt((sst - n * dt * dt) / (n - 1) / n); y = z * sqrt((ssk - n * dk * dk) / (n - 1) / n)
        dtlo = dt - x; dthi = dt + x; dklo = dk - y; dkhi = dk + y
    }
    function verdict(ok, line) { printf "%s %s\n", ok ? "PASS" : "FAIL", line; if (!ok) ++failed }
    FILENAME == ARGV[1] { cname[$1] = $8; for (i = 9; i <= NF; ++i) cname[$1] = cname[$1] " " $i; unlock[$1] = $5; strength[$1] = $7; next }
    {
        part = $1; seed = $3; costume = $4
        delete v
        for (i = 5; i <= NF; ++i) { split($i, kv, "="); v[kv[1]] = kv[2] }
        level = v["level"] + 1
        won = v["end"] == "won"
        if (part == "campaign") {
            n = ++cf[seed]
            cl[seed, n] = level; cc[seed, n] = v["costume"]; cw[seed, n] = won
            cstart[seed, n] = v["coins"]; cend[seed, n] = v["coins"] - v["price"] + v["picked"] + v["bonus"]
            cearn[seed] += v["picked"] + v["bonus"]; cspent[seed] += v["price"]
            seeds[seed] = 1
            next
        }
        key = part SUBSEP level SUBSEP costume
        if (part == "default" || part == "street") key = part SUBSEP level SUBSEP (part == "street" ? costume : 0)
        if (part == "worn" || part == "strongest") key = part SUBSEP level
        runs[key]++
        earned[key] += v["picked"] + v["bonus"]
        if (won) { wins[key]++; t[key] += v["time"]; times[key, wins[key]] = v["time"] }
        else { losses[key]++; ko[key] += v["ko"] }
        target[key] = v["target"]
        st[key] += v["time"]; kills[key] += v["kills"]; sq[key] += v["time"] * v["time"]; kq[key] += v["kills"] * v["kills"]
        stimes[key, runs[key]] = v["time"]
        if (part == "street") { sv[costume, seed] = v["time"]; skill[costume, seed] = v["kills"]; sseeds[seed] = 1 }
        if (part == "worn") wore[level, costume]++
    }
    function leveltable(part, title,   l, k, n, lo, hi, mt, md, i, x, kl) {
        print title
        printf "  %-6s %-6s %-14s %-10s %-10s %-14s %s\n", "level", "wins", "90% interval", "clear(s)", "median(s)", "KO in losses", "coins/fight"
        for (l = first; l <= last + 1; ++l) {
            k = part SUBSEP (l == last + 1 ? 21 : l)
            if ((part == "worn" || part == "strongest") && l == last + 1) continue
            if (part == "default" && l == last + 1) k = part SUBSEP 21 SUBSEP 0
            else if (part == "default") k = part SUBSEP l SUBSEP 0
            n = runs[k]
            if (!n) continue
            if (l == last + 1) {
                printf "  %-6s %-6s %-14s %-10s %-10s %-14s %.0f\n", "street", "-", "-", sprintf("%.1f", secs(st[k] / n)), "-", sprintf("%.1f kills", kills[k] / n), earned[k] / n
                continue
            }
            lo = wilson_lo(wins[k] + 0, n); hi = wilson_hi(wins[k] + 0, n)
            delete x
            for (i = 1; i <= wins[k]; ++i) x[i] = times[k, i]
            mt = wins[k] ? sprintf("%.1f", secs(t[k] / wins[k])) : "-"
            md = wins[k] ? sprintf("%.1f", secs(median(x, wins[k]))) : "-"
            kl = losses[k] ? sprintf("%.1f/%d", ko[k] / losses[k], target[k]) : "-"
            printf "  %-6d %-6s %-14s %-10s %-10s %-14s %.0f\n", l, sprintf("%d/%d", wins[k], n), sprintf("%.2f-%.2f", lo, hi), mt, md, kl, earned[k] / n
            pw[part, l] = wins[k] / n; plo[part, l] = lo; phi[part, l] = hi; pt[part, l] = wins[k] ? t[k] / wins[k] : -1
        }
    }
    END {
        if (has("campaign")) {
            printf "campaign: the campaign player from a fresh start (no save file), a player without videos, at most %d fights\n", cap
            printf "  %-5s %-7s %-8s %-16s %-16s %s\n", "seed", "fights", "cleared", "coins low/end", "earned/spent", "fights per level (costume worn at its first fight there), * lost short of coins"
            cleared = 0
            for (s in seeds) order[++ns] = s + 0
            for (i = 2; i <= ns; ++i) { tmp = order[i]; for (j = i - 1; j >= 1 && order[j] > tmp; --j) order[j + 1] = order[j]; order[j + 1] = tmp }
            for (i = 1; i <= ns; ++i) {
                s = order[i]; n = cf[s]; top = 0; low = cstart[s, 1]; line = ""
                delete per; delete firstc; delete short
                for (f = 1; f <= n; ++f) {
                    l = cl[s, f]; per[l]++
                    if (!(l in firstc)) firstc[l] = cc[s, f]
                    if (cw[s, f] && l > top) top = l
                    if (cstart[s, f] < low) low = cstart[s, f]
                    # Short of coins: lost in a costume weaker than the
                    # strongest one open there (by the unlock level).
                    if (!cw[s, f]) {
                        best = 0
                        for (c = 0; c < 10; ++c) if (unlock[c] <= l - 1 && strength[c] > strength[best]) best = c
                        if (strength[cc[s, f]] < strength[best]) short[l] = 1
                    }
                }
                for (l = 1; l <= 20; ++l) if (l in per) {
                    line = line sprintf(" %d:%d(%d)%s", l, per[l], firstc[l], (l in short) ? "*" : "")
                    fsum[l] += per[l]; reach[l]++; if (per[l] > fmax[l]) fmax[l] = per[l]
                    fl[l, reach[l]] = per[l]
                    wornc[l, firstc[l]]++
                    if (!((s, l) in firstdone)) { firstdone[s, l] = 1 }
                }
                ok = top >= 20
                cleared += ok
                printf "  %-5d %-7d %-8s %-16s %-16s%s\n", s, n, ok ? "yes" : "no", sprintf("%d/%d", low, cend[s, n]), sprintf("%d/%d", cearn[s], cspent[s]), line
                for (f = 1; f <= n; ++f) if (!((s, cl[s, f]) in seenfirst)) { seenfirst[s, cl[s, f]] = 1; if (cw[s, f]) firstwin[cl[s, f]]++ }
            }
            printf "  %-6s %-12s %-8s %-5s %-14s %s\n", "level", "fights mean", "median", "max", "first fight won", "costume at the first fight (seeds)"
            for (l = 1; l <= 20; ++l) {
                if (!reach[l]) continue
                delete x; for (i = 1; i <= reach[l]; ++i) x[i] = fl[l, i]
                wl = ""
                for (c = 0; c < 10; ++c) if (wornc[l, c]) wl = wl sprintf(" %s:%d", cname[c], wornc[l, c])
                mf[l] = fsum[l] / reach[l]
                printf "  %-6d %-12.2f %-8.1f %-5d %-14s%s\n", l, mf[l], median(x, reach[l]), fmax[l], sprintf("%d/%d", firstwin[l], reach[l]), wl
            }
        }
        if (has("default")) leveltable("default", "default costume (" cname[0] "): every run from a crafted save file (costume 0 selected, " coins " coins, no level cleared)")
        if (has("worn")) {
            leveltable("worn", "campaign costume: each seed in the costume its campaign wore at its first fight of the level, every run from a crafted save file (that costume selected, " coins " coins, no level cleared)")
        }
        if (has("strongest")) leveltable("strongest", "strongest costume (" cname[best] "): every run from a crafted save file (costume " best " selected, " coins " coins, no level cleared)")
        if (has("street")) {
            print "street per costume: every run from a crafted save file (the costume selected, " coins " coins, no level cleared), by strength"
            printf "  %-3s %-13s %-9s %-18s %-8s %-14s %s\n", "#", "costume", "strength", "survival(s)", "median", "kills", "90% interval of the kills"
            for (c = 0; c < 10; ++c) so[c + 1] = c
            for (i = 2; i <= 10; ++i) { tmp = so[i]; for (j = i - 1; j >= 1 && strength[so[j]] > strength[tmp]; --j) so[j + 1] = so[j]; so[j + 1] = tmp }
            for (i = 1; i <= 10; ++i) {
                c = so[i]; k = "street" SUBSEP 21 SUBSEP c; n = runs[k]
                if (!n) continue
                delete x; for (j = 1; j <= n; ++j) x[j] = stimes[k, j]
                ms = st[k] / n; sds = sqrt(sq[k] / n - ms * ms); mk = kills[k] / n; sdk = sqrt(kq[k] / n - mk * mk)
                sm[c] = ms; km[c] = mk
                printf "  %-3d %-13s %-9.3f %-18s %-8.1f %-14.1f %.1f-%.1f\n", c, cname[c], strength[c], sprintf("%.1f +- %.1f", secs(ms), secs(z * sds / sqrt(n))), secs(median(x, n)), mk, mk - z * sdk / sqrt(n), mk + z * sdk / sqrt(n)
            }
        }
        print "rules:"
        if (has("campaign")) {
            verdict(cleared >= 0.9 * ns, sprintf("campaign: all 20 levels cleared within %d fights on %d of %d seeds (at least 90 %%)", cap, cleared, ns))
            for (l = 2; l <= 20; ++l) if (reach[l] && reach[l - 1])
                verdict(mf[l] <= 3 * mf[l - 1], sprintf("campaign fights: level %d %.2f <= 3 x level %d %.2f", l, mf[l], l - 1, mf[l - 1]))
        }
        if (has("worn")) {
            for (l = first + 1; l <= last; ++l) {
                verdict(plo["worn", l] <= phi["worn", l - 1], sprintf("worn wins: level %d %.2f-%.2f not above level %d %.2f-%.2f", l, plo["worn", l], phi["worn", l], l - 1, plo["worn", l - 1], phi["worn", l - 1]))
                verdict(pw["worn", l - 1] - pw["worn", l] <= 0.30 + 1e-9, sprintf("worn fall: level %d %.0f %% -> level %d %.0f %% (at most 30 points)", l - 1, 100 * pw["worn", l - 1], l, 100 * pw["worn", l]))
            }
        }
        if (has("strongest")) {
            for (l = first + 1; l <= last; ++l) {
                a = pt["strongest", l - 1]; b = pt["strongest", l]
                if (a < 0 || b < 0) { verdict(0, sprintf("clear time: level %d or %d has no win", l - 1, l)); continue }
                line = sprintf("clear time (%s): level %d %.2f s > level %d %.2f s", cname[best], l, secs(b), l - 1, secs(a))
                if (b <= a && l == bound) { printf "KNOWN %s\n", line; continue }
                verdict(b > a, line)
            }
        }
        if (has("street")) {
            # Adjacent costumes by strength (equal strengths are no pair), then
            # the strongest against the weakest.
            np = 0
            for (i = 2; i <= 10; ++i) if (strength[so[i]] > strength[so[i - 1]] + 1e-6) { pa[++np] = so[i - 1]; pb[np] = so[i] }
            pa[++np] = so[1]; pb[np] = so[10]
            for (i = 1; i <= np; ++i) {
                a = pa[i]; b = pb[i]
                paired(a, b)
                last = i == np
                ok = last ? dtlo > 0 && dklo > 0 : dthi >= 0 && dkhi >= 0
                verdict(ok, sprintf("street%s: %s (%.3f) against %s (%.3f): survival %+.1f s (%.1f to %.1f)%s, kills %+.1f (%.1f to %.1f)%s",
                    last ? ", strongest against weakest" : "", cname[b], strength[b], cname[a], strength[a],
                    secs(dt), secs(dtlo), secs(dthi), dt < 0 ? " (lower)" : "", dk, dklo, dkhi, dk < 0 ? " (lower)" : ""))
            }
        }
        printf "time: %d s for the whole table\n", elapsed
        exit failed ? 1 : 0
    }' "$costumes" "$results"
