#!/usr/bin/env bash
# Installs what building and testing needs on a fresh Debian 12 machine. Run as root; safe to run again.
set -euo pipefail

need=(build-essential cmake ninja-build clang libgtest-dev libbenchmark-dev liblzo2-dev
      g++-mingw-w64-i686 xvfb imagemagick giflib-tools libgif-dev fonts-dejavu-core)
have_all=1
for p in "${need[@]}" wine wine32:i386; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || have_all=0
done
[ "$have_all" = 1 ] && exit 0

export DEBIAN_FRONTEND=noninteractive
dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${need[@]}" wine wine32:i386 >/dev/null
