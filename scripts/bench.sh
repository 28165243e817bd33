#!/usr/bin/env bash
# Builds the benchmarks (Release, into build/), runs every benchmark program
# with 5 repetitions and prints one table: each benchmark's median over the
# repetitions against its budget (bench/budgets.tsv, the one place budgets
# live) and the peak memory of the benchmark program.
# Usage: scripts/bench.sh [regex of benchmark names]
# Exits non-zero when a program fails or a benchmark reports an error; a
# figure over its budget is shown, not fatal.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
FILTER=${1:-.}
REPETITIONS=${REPETITIONS:-5}
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DKESTU_BUILD_BENCH=ON >/dev/null
targets=$(cmake --build "$BUILD_DIR" --target help | sed -n 's/^\.\.\. \(bench_[A-Za-z0-9_]*\).*/\1/p' | sort -u)
[ -n "$targets" ] || { echo "bench.sh: no benchmark targets in $BUILD_DIR" >&2; exit 1; }
# The fight and skinning benchmarks read the generated resource archive.
# shellcheck disable=SC2086
cmake --build "$BUILD_DIR" -j4 --target $targets assets >/dev/null

# shellcheck disable=SC2086
exec python3 - "$BUILD_DIR" bench/budgets.tsv "$FILTER" "$REPETITIONS" $targets <<'PY'
import fnmatch, json, os, subprocess, sys, tempfile

build, budgetfile, flt, reps, programs = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5:]
SECONDS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}

def budgets():
    rows = []
    with open(budgetfile) as f:
        for n, line in enumerate(f, 1):
            if not line.strip() or line.startswith("#"):
                continue
            cols = line.rstrip("\n").split("\t")
            if len(cols) != 5 or cols[4] not in ("max", "min"):
                sys.exit(f"{budgetfile}:{n}: want pattern, figure, budget, unit, max|min (tab separated)")
            try:
                limit = float(cols[2])
            except ValueError:
                sys.exit(f"{budgetfile}:{n}: budget {cols[2]!r} is not a number")
            rows.append({"pattern": cols[0], "figure": cols[1], "budget": limit, "unit": cols[3], "kind": cols[4]})
    return rows

def run(program, outdir):
    """Runs one program; its JSON results and peak resident memory in MiB."""
    out = os.path.join(outdir, program + ".json")
    err = open(os.path.join(outdir, program + ".err"), "w+")
    args = [os.path.join(build, "bench", program), f"--benchmark_filter={flt}",
            f"--benchmark_repetitions={reps}", "--benchmark_format=json",
            f"--benchmark_out={out}", "--benchmark_out_format=json"]
    p = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=err)
    _, status, usage = os.wait4(p.pid, 0)
    p.returncode = os.waitstatus_to_exitcode(status)
    err.seek(0)
    try:
        with open(out) as f:
            results = json.load(f)
    except (OSError, ValueError):
        results = {"benchmarks": []}
    return results, usage.ru_maxrss / 1024.0, p.returncode, err.read().strip()

def figure(entry, row):
    """The entry's figure in the row's unit, or a reason why there is none."""
    if row is None:
        return entry.get("real_time"), entry.get("time_unit", "ns")
    name = row["figure"]
    if name in ("real_time", "cpu_time"):
        scale = SECONDS.get(entry.get("time_unit", "ns"), 1.0) / SECONDS.get(row["unit"], 1.0)
        return entry[name] * scale, row["unit"]
    if name not in entry:
        return None, f"no counter {name}"
    return entry[name], row["unit"]

rows = budgets()
table, failed = [], False
with tempfile.TemporaryDirectory(prefix="kestu-bench-") as tmp:
    for program in programs:
        results, peak, code, err = run(program, tmp)
        if code != 0:
            failed = True
            table.append((program, "failed", f"exit {code}", "", "", f"{peak:.1f}", err.splitlines()[-1:] or ""))
        for e in results["benchmarks"]:
            if e.get("run_type") == "aggregate" and e.get("aggregate_name") != "median":
                continue
            if e.get("run_type") == "iteration" and int(reps) > 1 and not e.get("error_occurred"):
                continue
            name = e.get("run_name", e["name"])
            # A pattern names the benchmark; the run's name may carry its
            # settings after a slash (min_time, real_time).
            base = name.split("/", 1)[0]
            row = next((r for r in rows if fnmatch.fnmatchcase(base, r["pattern"])), None)
            if e.get("error_occurred"):
                failed = True
                table.append((name, "error", "", "", e.get("error_message", ""), f"{peak:.1f}", ""))
                continue
            value, unit = figure(e, row)
            if value is None:
                table.append((name, unit, "", "", "", f"{peak:.1f}", ""))
                continue
            measure = f"{name} ({row['figure']})" if row else f"{name} (real_time)"
            if row is None:
                table.append((measure, f"{value:.4g} {unit}", "-", "-", "", f"{peak:.1f}", ""))
                continue
            ratio = value / row["budget"]
            ok = ratio <= 1 if row["kind"] == "max" else ratio >= 1
            status = "ok" if ok else ("OVER" if row["kind"] == "max" else "UNDER")
            limit = ("<= " if row["kind"] == "max" else ">= ") + f"{row['budget']:g} {row['unit']}"
            table.append((measure, f"{value:.4g} {unit}", limit, f"{ratio:.2f}", status, f"{peak:.1f}", ""))

head = ("measure", "median", "budget", "ratio", "status", "peak MiB")
width = [max(len(str(r[i])) for r in table + [head]) for i in range(len(head))]
line = lambda r: "  ".join(str(c).ljust(w) for c, w in zip(r, width)).rstrip()
print(line(head))
print("  ".join("-" * w for w in width))
for r in table:
    print(line(r[:len(head)]) + (f"  {r[6][0]}" if r[6] else ""))
print(f"(median of {reps} repetitions; peak memory of the whole benchmark program)")
sys.exit(1 if failed else 0)
PY
