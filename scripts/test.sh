#!/usr/bin/env bash
# The project's tests: the native build with AddressSanitizer and
# UndefinedBehaviorSanitizer, then the 32-bit Windows cross build with every
# test program run under Wine. Exits non-zero when a build or any test fails.
# Run as root on a fresh machine so that the dependencies get installed.
set -euo pipefail

root=$(dirname "$(dirname "$(realpath "$0")")")
cd "$root"
jobs=${JOBS:-2}
native=build/native
win32=build/win32

if [ "$(id -u)" = 0 ]; then
  scripts/install-deps.sh
else
  echo "Not root: skipping the dependency installation."
fi

# No run writes outside the build tree: tools that keep caches and settings
# under the XDG folders keep them here, and the home folder's listing is
# compared at the end.
export XDG_CACHE_HOME="$root/build/xdg/cache" XDG_CONFIG_HOME="$root/build/xdg/config" \
       XDG_DATA_HOME="$root/build/xdg/data"
home_before=$(ls -A "$HOME" 2>/dev/null || true)

# Wine's first start in a new prefix takes about 20 s: let it run while the
# native build compiles.
mkdir -p "$win32"
scripts/wine-env.sh "$win32/wineprefix" >"$win32/wineprefix.log" 2>&1 &
wineprefix_job=$!

# Windows under Wine need a display: a private virtual one unless there is one.
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
  for n in $(seq 90 120); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
  done
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_job=$!
  trap 'kill $xvfb_job 2>/dev/null || true' EXIT
  export DISPLAY=":$n"
fi

failed=()

echo "== Native build with sanitizers ($native)"
cmake -S . -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZARNO_SANITIZE=ON >/dev/null
cmake --build "$native" -j "$jobs"
ctest --test-dir "$native" --output-on-failure -j "$jobs" || failed+=(native)

echo "== Windows cross build ($win32), tests under Wine"
scripts/build-lzo-windows.sh "$win32/lzo2"
cmake -S . -B "$win32" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" >/dev/null
cmake --build "$win32" -j "$jobs"
if ! wait "$wineprefix_job"; then
  cat "$win32/wineprefix.log" >&2
  exit 1
fi
ctest --test-dir "$win32" --output-on-failure -j "$jobs" || failed+=(win32)

home_after=$(ls -A "$HOME" 2>/dev/null || true)
if [ "$home_before" != "$home_after" ]; then
  echo "== The tests changed the home folder $HOME:" >&2
  diff <(echo "$home_before") <(echo "$home_after") >&2 || true
  failed+=(home)
fi

if [ ${#failed[@]} -gt 0 ]; then
  echo "== Tests failed in: ${failed[*]}" >&2
  exit 1
fi
echo "== All tests passed (native and Windows)"
