#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need.
# As root it runs apt-get itself; otherwise it prints the exact line.
# Arguments name further packages a script needs (scripts/package.sh).
# --arch ARCH (first) adds, for a cross build to the Debian architecture
# ARCH (scripts/arm64.sh), the cross compilers, qemu-user and the ARCH
# packages of every library the program and its tests link or load; as root
# it first enables ARCH in dpkg.
set -euo pipefail
arch=""
if [ "${1:-}" = "--arch" ]; then
  arch=${2:?--arch needs a Debian architecture, like arm64}
  shift 2
fi
# Programs the build and the tests run on the build machine.
TOOLS=(
  cmake g++ make pkg-config lame fonts-dejavu-core fonts-wqy-microhei
  assimp-utils default-jdk-headless xdg-utils desktop-file-utils appstream xvfb openbox
)
# What the program and its tests link or load (Mesa's EGL and GL drivers
# draw the headless frames).
LIBS=(
  libbox2d-dev liblzo2-dev libsdl2-dev libx11-dev libsdl2-mixer-dev libzip-dev libpng-dev libpugixml-dev
  libfreetype-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
  libgtest-dev libbenchmark-dev
)
PACKAGES=("${TOOLS[@]}" "${LIBS[@]}")

root=1
[ "$(id -u)" -eq 0 ] || root=0
export DEBIAN_FRONTEND=noninteractive
updated=0
if [ -n "$arch" ]; then
  if ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
    if [ $root -eq 0 ]; then
      echo "A cross build for $arch needs Debian's $arch packages. Please run:" >&2
      echo "  sudo dpkg --add-architecture $arch && sudo apt-get update" >&2
      echo "and then this script again." >&2
      exit 1
    fi
    echo "Enabling the $arch architecture"
    dpkg --add-architecture "$arch"
    apt-get update -q
    updated=1
  fi
  # The JVM the JNI test loads the target's library into: the default JDK's
  # package for ARCH (default-jdk-headless itself is not multiarch).
  jdk=$(apt-cache depends default-jdk-headless 2>/dev/null | sed -n 's/^ *Depends: \(openjdk-[0-9]*-jdk-headless\)$/\1/p' | head -n 1)
  # SDL_mixer's development package pulls in JACK's; name the one the build
  # machine has (or JACK 1's), which apt would not pick by itself for ARCH.
  jack=libjack-dev
  dpkg-query -W -f='${Status}' libjack-jackd2-dev 2>/dev/null | grep -q "install ok installed" && jack=libjack-jackd2-dev
  PACKAGES+=("crossbuild-essential-$arch" qemu-user)
  for p in "${LIBS[@]}" ${jdk:+"$jdk"} "$jack"; do
    PACKAGES+=("$p:$arch")
  done
fi
PACKAGES+=("$@")

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
# A multiarch package is installed at the same version for every
# architecture, so adding ARCH's may upgrade the build machine's copies too.
line="apt-get install -y --no-install-recommends ${missing[*]}"
if [ $root -eq 0 ]; then
  echo "kestufight needs these Debian packages. Please run:" >&2
  echo "  sudo apt-get update && sudo $line" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
[ $updated -eq 1 ] || apt-get update -q
# Another apt run (a second build on the machine) is waited for, not failed on.
$line -o DPkg::Lock::Timeout=600
