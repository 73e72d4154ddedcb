#!/usr/bin/env bash
# Installs what building and testing needs on a fresh Debian 12 machine. Run as root; safe to run again.
set -euo pipefail

# dpkg-dev unpacks the lzo2 source; xauth serves xvfb-run. Liberation has the
# metrics of Arial, Times New Roman and Courier New, and fonts-wine holds
# Wine's own Tahoma and MS Sans Serif: without them Wine draws the windows with
# whatever fontconfig offers, and every text width changes.
need=(build-essential dpkg-dev cmake ninja-build clang libgtest-dev libbenchmark-dev liblzo2-dev
      g++-mingw-w64-i686 xvfb xauth imagemagick giflib-tools libgif-dev
      fonts-dejavu-core fonts-liberation fonts-wine)
have_all=1
for p in "${need[@]}" wine wine32:i386; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || have_all=0
done
[ "$have_all" = 1 ] && exit 0

export DEBIAN_FRONTEND=noninteractive
dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${need[@]}" wine wine32:i386 >/dev/null
