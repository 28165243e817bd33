#!/usr/bin/env bash
# Configures and builds kestufight (Release) into build/. BUILD_DIR and
# BUILD_TYPE choose another folder and build type; KESTU_WERROR=ON (as CI
# sets it) makes compiler warnings errors.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-Release} ${KESTU_WERROR:+-DKESTU_WERROR=$KESTU_WERROR} >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)"
