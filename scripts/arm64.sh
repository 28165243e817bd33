#!/usr/bin/env bash
# Cross-builds kestufight for 64-bit ARM Linux (cmake/aarch64-linux-gnu.cmake)
# into build-arm64/ and runs its tests under qemu-aarch64: the unit label;
# with --quick the unit label without the suites that play whole screens
# (label screens: most of the unit label's time under the emulator; what CI
# runs); with --all every test of the default suite (unit and e2e, the JNI
# library in an arm64 JVM among them). Installs what is missing first (as root;
# otherwise prints the commands): the arm64 architecture in dpkg,
# crossbuild-essential-arm64, qemu-user and the :arm64 packages of every
# library (scripts/deps.sh --arch arm64). No binfmt registration is needed:
# the build and ctest start every target program through the emulator.
#   scripts/arm64.sh [--quick | --all] [--clang] [--no-test]
#   --clang    build with clang (into build-arm64-clang/)
#   --no-test  build only
# BUILD_DIR names another build folder; KESTU_JOBS caps the parallel jobs of
# the build and of ctest (default: the number of cores).
set -euo pipefail
cd "$(dirname "$0")/.."
labels=(-L unit)
clang=0
test=1
for arg in "$@"; do
  case $arg in
    --all) labels=() ;;
    --quick) labels=(-L unit -LE screens) ;;
    --clang) clang=1 ;;
    --no-test) test=0 ;;
    *) echo "usage: scripts/arm64.sh [--quick | --all] [--clang] [--no-test]" >&2; exit 2 ;;
  esac
done
jobs=${KESTU_JOBS:-$(nproc)}

extra=()
[ $clang -eq 1 ] && extra=(clang)
scripts/deps.sh --arch arm64 "${extra[@]}"

if [ $clang -eq 1 ]; then
  build=${BUILD_DIR:-build-arm64-clang}
  export CC=clang CXX=clang++
else
  build=${BUILD_DIR:-build-arm64}
  unset CC CXX
fi
start=$SECONDS
# The toolchain file is read at the first configure only (CMake keeps it).
toolchain=()
[ -f "$build/CMakeCache.txt" ] || toolchain=(-DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake)
cmake -S . -B "$build" "${toolchain[@]}" -DCMAKE_BUILD_TYPE=Release ${KESTU_WERROR:+-DKESTU_WERROR=$KESTU_WERROR} >/dev/null
cmake --build "$build" -j"$jobs"
echo "arm64.sh: built $build in $((SECONDS - start)) s"
[ $test -eq 1 ] || exit 0

start=$SECONDS
# Under the emulator a test takes about fifteen times its native CPU time;
# the suite's limits are five times the native ones there (tests/CMakeLists.txt).
status=0
(cd "$build" && ctest --output-on-failure -j"$jobs" "${labels[@]}") || status=$?
echo "arm64.sh: tests (${labels[*]:-all}) under qemu-aarch64 in $((SECONDS - start)) s"
exit $status
