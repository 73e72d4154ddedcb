#!/usr/bin/env bash
# The main job: builds the native tools and shows the package tool at work.
set -euo pipefail

root=$(dirname "$(dirname "$(realpath "$0")")")
cd "$root"
native=build/native

if [ "$(id -u)" = 0 ]; then
  scripts/install-deps.sh
fi
cmake -S . -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZARNO_SANITIZE=ON >/dev/null
cmake --build "$native" -j "${JOBS:-2}"

paktool="$native/tools/paktool/paktool"
if [ -x "$paktool" ]; then
  "$paktool" --help
else
  echo "paktool is not built yet."
fi
