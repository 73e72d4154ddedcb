#!/usr/bin/env bash
# Builds the programs that go onto a CD: Setup.exe, unInstall.exe and the
# stand-in of the demo's main program, as 32-bit
# Windows Release builds without debug sections. Prints their sizes.
# Usage: build-release.sh [BUILD_DIR]   (default build/release)
set -euo pipefail

root=$(dirname "$(dirname "$(realpath "$0")")")
out=$(realpath -m "${1:-$root/build/release}")
jobs=${JOBS:-2}

"$root/scripts/build-lzo-windows.sh" "$out/lzo2"
cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" >/dev/null
targets=(Setup zarno3_standin unInstall)
cmake --build "$out" --target "${targets[@]}" -j "$jobs"

for exe in "$out/src/Setup/Setup.exe" "$out"/src/*/unInstall.exe; do
  [ -f "$exe" ] || continue
  if i686-w64-mingw32-objdump -h "$exe" | grep -q '\.debug'; then
    echo "build-release.sh: $exe still carries debug sections" >&2
    exit 1
  fi
  printf '%s: %d bytes\n' "$exe" "$(stat -c %s "$exe")"
done
