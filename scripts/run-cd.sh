#!/usr/bin/env bash
# Runs Setup.exe from a CD folder under Wine, as it would start from a CD-ROM.
# A copy of the folder, made read-only, becomes drive D: of type CD-ROM in a
# Wine prefix of its own (build/run-cd/wineprefix) with the fonts and user
# folders of the tests' prefixes (scripts/wine-env.sh), so nothing is written
# into the folder given or outside build/run-cd. The wizard shows on DISPLAY,
# or on a private virtual display when there is none (or with --private).
# While it runs, a screenshot is saved whenever the screen changes. At the
# end the script prints where the screenshots and the installed files are.
#
# Usage: run-cd.sh [--private] [--timeout SECONDS] CDFOLDER
#   --private          a private virtual display even when DISPLAY is set
#   --timeout SECONDS  end the wizard after that long (default: wait for it;
#                      60 on a private display, where nobody can answer it)
set -euo pipefail

root=$(dirname "$(dirname "$(realpath "$0")")")
work=$root/build/run-cd
prefix=$work/wineprefix

usage() {
  sed -n 's/^# \{0,1\}//; 11,14p' "$0" >&2
  exit 2
}

private=0 timeout="" cd=""
while [ $# -gt 0 ]; do
  case $1 in
    --private) private=1 ;;
    --timeout) timeout=${2:?}; shift ;;
    -*) usage ;;
    *) [ -z "$cd" ] || usage; cd=$(realpath -m "$1") ;;
  esac
  shift
done
[ -n "$cd" ] || usage
[ -f "$cd/Setup.exe" ] || { echo "run-cd.sh: $cd has no Setup.exe" >&2; exit 1; }
for tool in wine import Xvfb; do
  command -v "$tool" >/dev/null || { echo "run-cd.sh: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
done

# The disc: a read-only copy, so that the wizard meets what a CD-ROM offers.
mkdir -p "$work"
[ ! -d "$work/disc" ] || { chmod -R u+w "$work/disc" && rm -rf "$work/disc"; }
cp -r "$cd" "$work/disc"
chmod -R a-w "$work/disc"

source "$root/scripts/wine-env.sh" "$prefix"
ln -sfn "$work/disc" "$prefix/dosdevices/d:"
wine reg add 'HKLM\Software\Wine\Drives' /v d: /d cdrom /f >/dev/null
wineserver -w

jobs_to_end=()
cleanup() {
  for job in "${jobs_to_end[@]}"; do kill "$job" 2>/dev/null || true; done
}
trap cleanup EXIT

if [ "$private" = 1 ] || [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 90 120); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
  done
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  jobs_to_end+=($!)
  export DISPLAY=":$n"
  for _ in $(seq 100); do
    [ -e "/tmp/.X11-unix/X$n" ] && break
    sleep 0.1
  done
  timeout=${timeout:-60}
  echo "== Setup.exe on a private virtual display ($DISPLAY); it ends after $timeout s"
else
  echo "== Setup.exe on $DISPLAY"
fi

shots=$work/shots
rm -rf "$shots"
mkdir -p "$shots"
# What drive C: holds before, to tell what the installation added: installed
# files carry their entries' dates, so their times say nothing.
list_drive_c() {
  find "$prefix/drive_c" ! -path "$prefix/drive_c/windows/*" ! -path "$prefix/drive_c/ProgramData/*" | sort
}
list_drive_c >"$work/before"

# A screenshot whenever the screen differs from the last one.
(
  last="" n=0
  while sleep 2; do
    import -window root "$shots/current.png" 2>/dev/null || continue
    sum=$(md5sum <"$shots/current.png")
    if [ "$sum" != "$last" ]; then
      n=$((n + 1))
      mv "$shots/current.png" "$(printf '%s/%03d.png' "$shots" "$n")"
      last=$sum
    fi
  done
) &
jobs_to_end+=($!)

status=0
if [ -n "$timeout" ]; then
  (cd "$prefix/drive_c" && timeout "$timeout" wine 'D:\Setup.exe') || status=$?
  [ "$status" != 124 ] || echo "== Ended after $timeout s"
  wineserver -k 2>/dev/null || true
else
  (cd "$prefix/drive_c" && wine 'D:\Setup.exe') || status=$?
fi
wineserver -w
rm -f "$shots/current.png"

echo "== Screenshots: $shots"
echo "== What the installation added (drive C: is $prefix/drive_c):"
list_drive_c | comm -13 "$work/before" - | sed -e "s|^$prefix/drive_c|C:|" -e 's|/|\\|g; s|^|  |'
exit "$status"
