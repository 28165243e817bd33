#!/bin/sh
# Builds the game for the browser (WebGL 1, wasm) into build-web/ and, with
# --serve, serves that folder on 127.0.0.1; --zip also makes
# build-web/kestufight-web.zip, the archive a game host takes as it is
# (index.html at its root, every address relative).
#
#   scripts/web.sh [--serve] [--port N] [--zip] [--deps-only]
#
# Every library comes from Debian's own source packages, built for wasm32 with
# Debian's emscripten into a cache outside the build tree
# (${XDG_CACHE_HOME:-~/.cache}/kestufight-web/<package>-<version>), kept
# between runs and rebuilt only when a package's version or build options
# (or a library built before it) change. Emscripten's own ports are never
# used: they would be downloaded, and its installed cache is frozen.
# --deps-only stops after the libraries.
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT="$ROOT/build-web"
CACHE="${XDG_CACHE_HOME:-$HOME/.cache}/kestufight-web"
JOBS=${KESTU_JOBS:-4}
SERVE=0
ZIP=0
DEPS_ONLY=0
PORT=8000
while [ $# -gt 0 ]; do
    case "$1" in
        --serve) SERVE=1 ;;
        --deps-only) DEPS_ONLY=1 ;;
        --port) shift; PORT=${1:?--port needs a number} ;;
        --zip) ZIP=1 ;;
        -h|--help) sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "web.sh: unknown option $1 (try --help)" >&2; exit 2 ;;
    esac
    shift
done

# emcc finds its optimiser's modules only there; the emulator flag keeps
# CMake's try-run checks working under Node 20.
export NODE_PATH=/usr/share/nodejs
EMULATOR="/usr/bin/node;--no-experimental-fetch"

log() { printf 'web.sh: %s\n' "$*" >&2; }

"$ROOT/scripts/deps.sh" emscripten chromium autotools-dev dpkg-dev ninja-build python3 fonttools

# apt-get source needs deb-src entries; as root they are added for the
# suites already configured, otherwise the user is told what is missing.
# The security archive is left out: its mirrors do not always carry the
# sources their index lists, and a failed fetch would stop the build.
ensure_source_index() {
    apt-get source --print-uris -qq zlib >/dev/null 2>&1 && return 0
    if [ "$(id -u)" -ne 0 ]; then
        log "apt-get source finds no source packages: add a deb-src entry for your suites and run apt-get update"
        exit 1
    fi
    list=/etc/apt/sources.list.d/kestufight-web-src
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        awk 'BEGIN { RS = ""; ORS = "\n\n" } !/security/ { sub(/Types: deb\n/, "Types: deb-src\n"); print }' \
            /etc/apt/sources.list.d/debian.sources >"$list.sources"
    else
        grep '^deb ' /etc/apt/sources.list | grep -v security | sed 's/^deb /deb-src /' >"$list.list"
    fi
    apt-get update -q >&2
}
ensure_source_index

# The Debian source version apt-get source would fetch, e.g. 2.26.5+dfsg-1.
source_version() {
    apt-get source --print-uris -qq "$1" 2>/dev/null |
        sed -n "s/^'[^']*\/$1_\([^']*\)\.dsc'.*/\1/p" | head -n1 | sed 's/%2b/+/g; s/%3a/:/g; s/%7e/~/g'
}

# Unpacks a source package into $CACHE/src/<package>-<version>; prints the
# folder. An unpacked tree is reused.
fetch_source() {
    pkg=$1 ver=$2
    dir="$CACHE/src/$pkg-$ver"
    if [ ! -f "$dir/.unpacked" ]; then
        rm -rf "$dir" "$CACHE/src/dl-$pkg"
        mkdir -p "$CACHE/src/dl-$pkg"
        (
            cd "$CACHE/src/dl-$pkg"
            # Some packages' signature files cannot be checked here; what
            # apt fetched is then unpacked without the check (the archive's
            # index still vouches for every file's checksum).
            apt-get source -qq --download-only "$pkg" >&2
            dpkg-source -x --no-check ./*.dsc src >&2
        )
        mv "$CACHE/src/dl-$pkg/src" "$dir"
        rm -rf "$CACHE/src/dl-$pkg"
        touch "$dir/.unpacked"
    fi
    printf '%s\n' "$dir"
}

PREFIXES=""   # the install prefixes built so far, for CMake and pkg-config

cmake_build() {  # source-dir prefix [cmake args...]
    src=$1 prefix=$2
    shift 2
    b="$CACHE/build/$(basename "$prefix")"
    rm -rf "$b"
    emcmake cmake -S "$src" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$PREFIXES" \
        -DCMAKE_CROSSCOMPILING_EMULATOR="$EMULATOR" -DCMAKE_POLICY_DEFAULT_CMP0074=NEW "$@" >"$b.log" 2>&1 ||
        { tail -n 40 "$b.log" >&2; return 1; }
    cmake --build "$b" -j "$JOBS" >>"$b.log" 2>&1 && cmake --install "$b" >>"$b.log" 2>&1 ||
        { tail -n 40 "$b.log" >&2; return 1; }
    rm -rf "$b"
}

autotools_build() {  # source-dir prefix [configure args...]
    src=$1 prefix=$2
    shift 2
    b="$CACHE/build/$(basename "$prefix")"
    rm -rf "$b"
    cp -a "$src" "$b"
    # The packages' own config.sub predates wasm32-emscripten.
    find "$b" -name config.sub -exec cp /usr/share/misc/config.sub {} \;
    find "$b" -name config.guess -exec cp /usr/share/misc/config.guess {} \;
    (cd "$b" && emconfigure ./configure --host=wasm32-unknown-emscripten --prefix="$prefix" \
        --disable-shared --enable-static "$@" && emmake make -j "$JOBS" && emmake make install) >"$b.log" 2>&1 ||
        { tail -n 40 "$b.log" >&2; return 1; }
    rm -rf "$b"
}

# zlib's own configure script (not autoconf; its CMake file wants the
# Windows resources Debian's tarball leaves out).
configure_build() {  # source-dir prefix [configure args...]
    src=$1 prefix=$2
    shift 2
    b="$CACHE/build/$(basename "$prefix")"
    rm -rf "$b"
    cp -a "$src" "$b"
    (cd "$b" && emconfigure ./configure --prefix="$prefix" "$@" && emmake make -j "$JOBS" libz.a &&
        emmake make install) >"$b.log" 2>&1 || { tail -n 40 "$b.log" >&2; return 1; }
    rm -rf "$b"
}

# Builds one package unless its prefix was built from the same version with
# the same options on the same prefixes before it; adds the prefix to
# PREFIXES. The stamp names the options and those prefixes.
dep() {  # package kind [build args...]
    pkg=$1 kind=$2
    shift 2
    ver=$(source_version "$pkg")
    [ -n "$ver" ] || { log "no Debian source package $pkg (is a deb-src entry missing?)"; exit 1; }
    prefix="$CACHE/$pkg-$ver"
    stamp="options: $*; built on: $PREFIXES"
    if [ "$(cat "$prefix/.built" 2>/dev/null)" != "$stamp" ]; then
        src=$(fetch_source "$pkg" "$ver")
        log "building $pkg $ver for wasm32"
        started=$(date +%s)
        rm -rf "$prefix"
        mkdir -p "$CACHE/build"
        "${kind}_build" "$src" "$prefix" "$@" || { log "building $pkg failed (log: $CACHE/build/$pkg-$ver.log)"; exit 1; }
        printf '%s' "$stamp" >"$prefix/.built"
        log "built $pkg in $(($(date +%s) - started)) s"
    fi
    PREFIXES="${PREFIXES:+$PREFIXES;}$prefix"
    eval "PREFIX_$(printf '%s' "$pkg" | tr -c 'a-zA-Z0-9\n' '_')=\$prefix"
}

build_deps() {
    dep zlib configure --static
    dep lzo2 autotools --disable-asm
    dep box2d cmake -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
    dep pugixml cmake -DPUGIXML_BUILD_TESTS=OFF
    dep libpng1.6 cmake -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_BUILD_ZLIB=OFF
    # FreeType's own copy of zlib would clash with zlib's symbols.
    dep freetype cmake -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
        -DFT_DISABLE_BROTLI=ON
    dep mbedtls cmake -DENABLE_TESTING=OFF -DENABLE_PROGRAMS=OFF -DUSE_SHARED_MBEDTLS_LIBRARY=OFF
    dep libzip cmake -DENABLE_MBEDTLS=ON -DENABLE_OPENSSL=OFF -DENABLE_GNUTLS=OFF -DENABLE_COMMONCRYPTO=OFF \
        -DENABLE_WINDOWS_CRYPTO=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF -DBUILD_TOOLS=OFF \
        -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF
    dep libsdl2 cmake -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
    dep libsdl2-mixer cmake -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
        -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF \
        -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_WAVE=ON
}

# The resource archive and the host tools come from a native build of the
# asset target alone.
build_assets() {
    cmake -S "$ROOT" -B "$OUT/host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTU_BUILD_TESTS=OFF \
        -DKESTU_BUILD_BENCH=OFF ${KESTU_WERROR:+-DKESTU_WERROR=$KESTU_WERROR} >"$OUT/host.log" 2>&1 ||
        { tail -n 30 "$OUT/host.log" >&2; exit 1; }
    cmake --build "$OUT/host" -j "$JOBS" --target assets kestu_assetgen >>"$OUT/host.log" 2>&1 ||
        { tail -n 30 "$OUT/host.log" >&2; exit 1; }
}

# The "web" preset of CMakePresets.json holds the toolchain, the options and
# the folders; the libraries' folders in the cache are given here.
build_game() {
    (cd "$ROOT" && cmake --preset web -DCMAKE_FIND_ROOT_PATH="$PREFIXES" \
        -DKESTU_WEB_SDL2_MIXER="$PREFIX_libsdl2_mixer" -DKESTU_WEB_LIBZIP="$PREFIX_libzip" \
        ${KESTU_WERROR:+-DKESTU_WERROR=$KESTU_WERROR}) \
        >"$OUT/wasm.log" 2>&1 || { tail -n 30 "$OUT/wasm.log" >&2; exit 1; }
    cmake --build "$OUT/wasm" -j "$JOBS" --target web_page >>"$OUT/wasm.log" 2>&1 ||
        { grep -B2 -A12 -m5 'error' "$OUT/wasm.log" | head -n 80 >&2; exit 1; }
}

mkdir -p "$OUT" "$CACHE"
t0=$(date +%s)
build_deps
log "libraries ready in $(($(date +%s) - t0)) s (cache: $CACHE)"
[ "$DEPS_ONLY" = 1 ] && exit 0
build_assets
build_game
log "built $OUT/kestufight.html in $(($(date +%s) - t0)) s"
for f in kestufight.html kestufight.js kestufight.wasm kestufight.data; do
    [ -f "$OUT/$f" ] && log "  $f $(du -k "$OUT/$f" | cut -f1) KiB"
done
if [ "$ZIP" = 1 ]; then
    python3 "$ROOT/src/app/web/offline.py" zip "$OUT" "$OUT/kestufight-web.zip" >&2
fi

if [ "$SERVE" = 1 ]; then
    log "serving $OUT at http://127.0.0.1:$PORT/kestufight.html (Ctrl-C stops)"
    cd "$OUT" && exec python3 -m http.server --bind 127.0.0.1 "$PORT"
fi
