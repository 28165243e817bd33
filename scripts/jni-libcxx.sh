#!/usr/bin/env bash
# Builds the app's native library (libkestufight.so) with clang against
# libc++, the C++ library the Android NDK ships, into build-libcxx/, and
# checks that it needs nothing of GNU libstdc++: it links libc++ and not
# libstdc++, asks for no symbol version of libstdc++ (GLIBCXX_*, CXXABI_*),
# and every standard-library symbol it leaves undefined is one libc++ or
# libc++abi defines. The libraries it links from Debian (Box2D, pugixml)
# are built against libstdc++ and bring it into the process; on Android they
# are built with the NDK (docs/ANDROID.md), so only the library's own
# symbols are checked here.
# Exit code 0 when every check holds.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build-libcxx}
scripts/deps.sh clang libc++-dev libc++abi-dev
start=$SECONDS
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-stdlib=libc++ \
    -DKESTU_BUILD_TESTS=OFF -DKESTU_BUILD_BENCH=OFF ${KESTU_WERROR:+-DKESTU_WERROR=$KESTU_WERROR} >/dev/null
cmake --build "$build" -j"${KESTU_JOBS:-$(nproc)}" --target kestufight_jni >/dev/null
lib=$build/libkestufight.so
echo "jni-libcxx.sh: built $lib in $((SECONDS - start)) s"

failed=0
fail() { echo "FAIL $*"; failed=1; }
needed=$(readelf -d "$lib" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
grep -qx 'libc++.so.1' <<<"$needed" || fail "$lib does not link libc++.so.1"
if grep -q '^libstdc++' <<<"$needed"; then fail "$lib links $(grep '^libstdc++' <<<"$needed")"; fi

undefined=$(nm -D --undefined-only "$lib" | awk '{ print $2 }')
versioned=$(grep -E '@(GLIBCXX|CXXABI)_' <<<"$undefined" || true)
[ -z "$versioned" ] || fail "symbols of libstdc++'s versions: $(head -n 5 <<<"$versioned" | tr '\n' ' ')"

# What libc++, libc++abi and the C runtime under them define, as the loader
# finds them for this library (the C library defines __cxa_atexit).
provided=$(mktemp)
trap 'rm -f "$provided"' EXIT
for name in libc++.so.1 libc++abi.so.1 libc.so.6 libm.so.6 libgcc_s.so.1 libunwind.so.1; do
    path=$(ldd "$lib" | awk -v n="$name" '$1 == n { print $3 }')
    case $name in
        libc++*) [ -n "$path" ] || { fail "the loader finds no $name for $lib"; continue; } ;;
        *) [ -n "$path" ] || continue ;;
    esac
    nm -D --defined-only "$path" | awk '{ sub(/@.*/, "", $3); print $3 }' >>"$provided"
done
sort -u -o "$provided" "$provided"
# A C++ runtime or standard-library symbol (std:: outside libc++'s std::__1,
# operator new and delete, the ABI's __cxa_ and __gxx_ functions) that none
# of them defines would come from libstdc++.
stray=$(sed 's/@.*//' <<<"$undefined" | sort -u | comm -23 - "$provided" | c++filt | \
    grep -E '(^|[^_[:alnum:]])std::|^operator (new|delete)|^__cxa_|^__gxx_' | grep -v 'std::__1::' || true)
[ -z "$stray" ] || fail "standard-library symbols libc++ does not define: $(head -n 5 <<<"$stray" | tr '\n' ';')"
libcxx=$(grep -c '^_ZNSt3__1' <<<"$undefined" || true)
[ "$libcxx" -gt 0 ] || fail "$lib uses nothing of libc++ (std::__1): not built against it"

if [ $failed -eq 0 ]; then
    echo "ok libkestufight.so needs libc++ alone: $libcxx symbols of std::__1, none of libstdc++"
fi
exit $failed
