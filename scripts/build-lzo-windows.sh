#!/usr/bin/env bash
# Builds a static liblzo2 for 32-bit Windows from Debian's lzo2 source package and
# installs it into <prefix> (lib/liblzo2.a, include/lzo/). Does nothing when the
# library is already there. Needs root the first time, to add a source-package
# entry to apt.
# Usage: build-lzo-windows.sh <prefix>
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: build-lzo-windows.sh <prefix>" >&2
  exit 2
fi
prefix=$(realpath -m "$1")
root=$(dirname "$(dirname "$(realpath "$0")")")
if [ -f "$prefix/lib/liblzo2.a" ] && [ -f "$prefix/include/lzo/lzo1x.h" ]; then
  exit 0
fi

# apt only knows binary packages on a fresh machine; the source entry is the
# machine's own Debian entry with the type changed, so it names no host itself.
add_source_entry() {
  if [ "$(id -u)" != 0 ]; then
    echo "build-lzo-windows.sh: apt has no source-package entry; run this once as root" >&2
    exit 1
  fi
  local deb822=/etc/apt/sources.list.d/debian.sources
  if [ -f "$deb822" ]; then
    sed 's/^Types:.*/Types: deb-src/' "$deb822" > /etc/apt/sources.list.d/zarno-deb-src.sources
  elif grep -q '^deb ' /etc/apt/sources.list 2>/dev/null; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list > /etc/apt/sources.list.d/zarno-deb-src.list
  else
    echo "build-lzo-windows.sh: no Debian entry in the apt configuration to derive a source entry from" >&2
    exit 1
  fi
  apt-get update -qq
}
apt-cache showsrc lzo2 >/dev/null 2>&1 || add_source_entry

work="$prefix-build"
rm -rf "$work"
mkdir -p "$work"
cd "$work"
apt-get source --download-only -qq -o APT::Sandbox::User=root lzo2
dpkg-source --no-check -x lzo2_*.dsc source >/dev/null

cmake -S source -B build -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DENABLE_SHARED=OFF -DENABLE_STATIC=ON >/dev/null
cmake --build build --target lzo_static_lib -j "${JOBS:-2}" >/dev/null

mkdir -p "$prefix/lib" "$prefix/include"
cp build/liblzo2.a "$prefix/lib/"
cp -r source/include/lzo "$prefix/include/"
rm -rf "$work"
echo "liblzo2 for Windows installed in $prefix"
