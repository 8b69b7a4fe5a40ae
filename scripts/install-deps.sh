#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game need;
# with --fuzz also Debian's clang and its sanitizer and libFuzzer runtimes,
# for the "fuzz" preset. Idempotent: when every package is already present
# it returns at once.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ninja-build
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libegl-dev libgles-dev libgl1-mesa-dri
  libsdl2-dev libsdl2-mixer-dev
  libstb-dev libfreetype-dev fonts-dejavu-core zlib1g-dev
  libpugixml-dev libcjson-dev libsqlite3-dev libcrypto++-dev libcurl4-openssl-dev
  libssl-dev
  default-jdk-headless
  sox libsox-fmt-mp3 lame libmp3lame-dev xdg-utils
)
[ "${1:-}" = "--fuzz" ] && packages+=(clang libclang-rt-dev)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps: missing packages: ${missing[*]} (run as root to install them)" >&2
  exit 1
fi
apt-get update -qq
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
