#!/usr/bin/env bash
# Builds the tree with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ (ASAN_BUILD_DIR chooses another folder) and runs the `unit`
# label there. The first report of either ends the test that made it, so
# the run fails on any memory error, leak or undefined behaviour.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
scripts/deps.sh
BUILD_DIR=${ASAN_BUILD_DIR:-build-asan}
# Optimised with debug information: the reports name lines, the tests run at
# a usable speed. No benchmarks (they measure nothing under the sanitizers).
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTU_SANITIZE=ON -DKESTU_BUILD_BENCH=OFF \
    -DKESTU_BUILD_TESTS=ON \
    ${KESTU_WERROR:+-DKESTU_WERROR=$KESTU_WERROR} >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)"
cd "$BUILD_DIR"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$ROOT/tests/asan/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
# LeakSanitizer's own leak check at a program's end now and then crashes
# while it stops the program's threads ("Tracer caught signal 11", a known
# fault of the sanitizer runtime, about one GL program in a hundred under
# load), after every test of the program has passed. When that crash is the
# only fault of a run, the programs it hit run again, up to three times; any
# real report fails the run at once.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
only_tracer_crashes() {
    local failed crashes
    failed=$(grep -c . Testing/Temporary/LastTestsFailed.log || true)
    crashes=$(grep -c 'LeakSanitizer has encountered a fatal error' "$log" || true)
    [ "$failed" -gt 0 ] && [ "$crashes" -ge "$failed" ] &&
        ! grep -q -e '\[  FAILED  \]' -e '^SUMMARY: ' -e 'runtime error:' -e 'Timeout' "$log"
}
if ctest -L unit --output-on-failure -j"$(nproc)" --timeout 600 2>&1 | tee "$log"; then
    exit 0
fi
for attempt in 1 2 3; do
    only_tracer_crashes || exit 1
    echo "test-asan.sh: $(grep -c . Testing/Temporary/LastTestsFailed.log) program(s) hit the leak checker's own crash at their end; running them again ($attempt of 3)"
    if ctest --rerun-failed --output-on-failure --timeout 600 2>&1 | tee "$log"; then
        exit 0
    fi
done
exit 1
