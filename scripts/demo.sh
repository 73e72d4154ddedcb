#!/usr/bin/env bash
# The main job: builds everything (natively and for 32-bit Windows), builds
# the demo CD with the release Setup.exe beside its packages (`paktool check`
# passing on it), and runs the wizard on it under Wine, driven through its own
# controls: every page in German and English, then the installation in French
# with one collection unticked, then its removal, started from the Add/Remove
# Programs entry. A screenshot of the splash, of every page, of the finished
# installation and of the uninstaller's question and closing message goes to
# build/demo-shots. The wizard shows on DISPLAY when there is one, otherwise on
# a private virtual display. Run as root on a fresh machine so that the
# dependencies get installed.
set -euo pipefail

root=$(dirname "$(dirname "$(realpath "$0")")")
cd "$root"
jobs=${JOBS:-2}
native=build/native
win32=build/win32
cd_dir=$root/build/demo-cd
shots=$root/build/demo-shots
prefix=$root/build/demo-wineprefix

if [ "$(id -u)" = 0 ]; then
  scripts/install-deps.sh
else
  echo "Not root: skipping the dependency installation."
fi

# Wine's first start in a new prefix takes about 20 s: let it run while the
# builds compile.
mkdir -p build
scripts/wine-env.sh "$prefix" >"$prefix.log" 2>&1 &
wineprefix_job=$!

echo "== Native build ($native)"
cmake -S . -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZARNO_SANITIZE=ON >/dev/null
cmake --build "$native" -j "$jobs"

echo "== Windows cross build ($win32)"
scripts/build-lzo-windows.sh "$win32/lzo2"
cmake -S . -B "$win32" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" >/dev/null
cmake --build "$win32" -j "$jobs"

echo "== Release build of the CD's programs (build/release)"
scripts/build-release.sh build/release

echo "== Demo CD ($cd_dir)"
scripts/make-demo-cd.sh --native-build "$native" --win32-build build/release "$cd_dir"

if ! wait "$wineprefix_job"; then
  cat "$prefix.log" >&2
  exit 1
fi

# The wizard needs a display: a private virtual one unless there is one.
if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 90 120); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
  done
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_job=$!
  trap 'kill $xvfb_job 2>/dev/null || true' EXIT
  export DISPLAY=":$n"
  for _ in $(seq 100); do
    [ -e "/tmp/.X11-unix/X$n" ] && break
    sleep 0.1
  done
  echo "== The wizard on a private virtual display ($DISPLAY)"
else
  echo "== The wizard on $DISPLAY"
fi

# A fresh installation each time: the proposed destination and the Start-menu
# folder of an earlier demo go first.
rm -rf "$prefix/drive_c/Zarno3" "$shots"
find "$prefix/drive_c/users" -type d -path '*/Start Menu/Programs/Zarno 3' -prune -exec rm -rf {} + 2>/dev/null || true
mkdir -p "$shots"
status=0
scripts/wine-run.sh "$prefix" "$win32/tests/e2e/setup_e2e.exe" demo "$cd_dir" "$shots" || status=$?
# The prefix's desktop lives on this display: let Wine end before the display does.
(source scripts/wine-env.sh "$prefix" && wineserver -w)

if command -v convert >/dev/null; then
  for bmp in "$shots"/*.bmp; do
    [ -e "$bmp" ] || continue
    convert "$bmp" "${bmp%.bmp}.png" && rm "$bmp"
  done
fi

if [ -f "$shots/unInstall.log" ]; then
  echo "== The installation's uninstall log, as the removal found it"
  "$native/tools/paktool/paktool" log "$shots/unInstall.log" | iconv -f WINDOWS-1252 -t UTF-8
fi
dest=$prefix/drive_c/Zarno3
if [ -d "$dest" ]; then
  echo "== Left in $dest after the removal: files that the log does not name"
  ls -l "$dest"
else
  echo "== The removal left nothing of $dest"
fi
echo "== Screenshots in $shots"
ls "$shots"
if [ "$status" != 0 ]; then
  echo "== The demo walk failed (exit code $status)" >&2
  exit "$status"
fi
