#!/usr/bin/env bash
# Runs a Windows program under Wine in the given prefix; the cross build's
# CMAKE_CROSSCOMPILING_EMULATOR. Exits with the program's exit code.
# Usage: wine-run.sh <prefix> <program.exe> [arguments...]
set -euo pipefail
if [ $# -lt 2 ]; then
  echo "usage: wine-run.sh <wine prefix folder> <program.exe> [arguments...]" >&2
  exit 2
fi
source "$(dirname "$(realpath "$0")")/wine-env.sh" "$1"
shift
exec wine "$@"
