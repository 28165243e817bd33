#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need.
# As root it runs apt-get itself; otherwise it prints the exact line.
# Arguments name further packages a script needs (scripts/package.sh).
set -euo pipefail
PACKAGES=(
  cmake g++ make pkg-config
  libbox2d-dev liblzo2-dev libsdl2-dev libx11-dev libsdl2-mixer-dev libzip-dev libpng-dev libpugixml-dev
  libfreetype-dev fonts-dejavu-core fonts-wqy-microhei lame
  libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
  libgtest-dev libbenchmark-dev assimp-utils default-jdk-headless xdg-utils
  desktop-file-utils appstream xvfb openbox
  "$@"
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
line="apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "kestufight needs these Debian packages. Please run:" >&2
  echo "  sudo apt-get update && sudo $line" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
$line
