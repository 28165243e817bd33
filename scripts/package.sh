#!/usr/bin/env bash
# Builds the Debian package and checks it: the install tree in a DESTDIR
# (desktop entry and metainfo through their validators), then
# `cpack -G DEB` and lintian on the .deb.
#   scripts/package.sh [--clean-root | --arm64]
# --clean-root (as root) also installs the package into a fresh debootstrap'ed
# Debian, runs it headless, removes it and checks that no file is left.
# --arm64 makes and checks the arm64 package of the cross build
# (scripts/arm64.sh, build-arm64/).
set -euo pipefail
cd "$(dirname "$0")/.."
clean_root=0
arm64=0
case "${1:-}" in
  --clean-root) clean_root=1 ;;
  --arm64) arm64=1 ;;
  "") ;;
  *) echo "usage: scripts/package.sh [--clean-root | --arm64]" >&2; exit 2 ;;
esac
extra=(desktop-file-utils appstream lintian)
[ $clean_root -eq 1 ] && extra+=(debootstrap)
scripts/deps.sh "${extra[@]}"
if [ $arm64 -eq 1 ]; then
  export BUILD_DIR=${BUILD_DIR:-build-arm64}
  scripts/arm64.sh --no-test
  arch=arm64
else
  BUILD_DIR=${BUILD_DIR:-build}
  scripts/build.sh
  arch=$(dpkg --print-architecture)
fi

stage=$(mktemp -d)
root=""
cleanup() {
  if [ -n "$root" ]; then
    umount "$root/proc" "$root/dev" 2>/dev/null || true
    rm -rf "$root"
  fi
  rm -rf "$stage"
}
trap cleanup EXIT

DESTDIR="$stage" cmake --install "$BUILD_DIR" --prefix /usr >/dev/null
desktop-file-validate "$stage"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$stage"/usr/share/metainfo/*.metainfo.xml

(cd "$BUILD_DIR" && cpack -G DEB >/dev/null)
deb=$(ls "$BUILD_DIR"/kestufight_*_"$arch".deb)
echo "package: $deb ($(du -h "$deb" | cut -f1))"
# Errors fail the run; warnings and notes are shown.
lintian --fail-on error "$deb"

if [ $clean_root -eq 1 ]; then
  root=$(mktemp -d)
  chmod 755 "$root"  # apt drops to its own user inside
  debootstrap --variant=minbase "$(. /etc/os-release && echo "$VERSION_CODENAME")" "$root" >/dev/null
  cp /etc/resolv.conf "$root/etc/"
  mount --bind /proc "$root/proc"
  mount --bind /dev "$root/dev"
  cp "$deb" "$root/tmp/kestufight.deb"
  chroot "$root" sh -euc '
    export DEBIAN_FRONTEND=noninteractive HOME=/tmp/home
    apt-get update -q >/dev/null
    apt-get install -y -q /tmp/kestufight.deb >/dev/null
    /usr/games/kestufight --version
    /usr/games/kestufight --headless --frames 10
    dpkg -L kestufight > /tmp/files
    apt-get purge -y -q kestufight >/dev/null
    left=0
    while read -r f; do if [ -f "$f" ]; then echo "left behind: $f"; left=1; fi; done < /tmp/files
    [ $left -eq 0 ] && echo "installed, ran and removed cleanly in a fresh Debian"
    exit $left'
fi
