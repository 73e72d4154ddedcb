#!/usr/bin/env bash
# Runs a Windows program in a Wine prefix, then waits until the prefix's Wine
# server has ended: the prefix's desktop belongs to the display of this run,
# and the next run may come with another display.
# Usage: run-e2e.sh PREFIX PROGRAM [ARGUMENTS...]
set -uo pipefail
if [ $# -lt 2 ]; then
  echo "usage: run-e2e.sh PREFIX PROGRAM [ARGUMENTS...]" >&2
  exit 2
fi
source "$(dirname "$(realpath "$0")")/../../scripts/wine-env.sh" "$1" || exit 1
shift
# Wine does not hand HOME to its programs; the scenarios look there for files
# that a run must not write outside its prefix.
export ZARNO_HOST_HOME="$HOME"
# A program that crashes ends at once instead of waiting in Wine's debugger.
if [ ! -e "$WINEPREFIX/.no-debugger" ]; then
  wine reg delete 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /f >/dev/null 2>&1 || true
  touch "$WINEPREFIX/.no-debugger"
fi
wine "$@"
status=$?
wineserver -w
exit $status
