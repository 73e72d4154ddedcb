#!/usr/bin/env bash
# The CD folders of the end-to-end run, in OUT_DIR:
#   cd             the demo CD with Setup.exe beside its packages; the program
#                  package's entries are dated in the past, so that installed
#                  dates can only come from the entries
#   cd-slow        the same with large raw entries in the program package:
#                  extraction lasts long enough to quit in its middle
#   nocd           Setup.exe alone
#   damaged-cache  the demo CD with a directory cache that is no cache
#   planted-program the demo CD with a stranger's package beside it that
#                  holds only a ZARNO3.EXE
#   linked-dest    a symbolic link to the folder link-target, which Wine
#                  shows as a reparse point: a destination that leads elsewhere
# Usage: make-e2e-cds.sh OUT_DIR SETUP_EXE NATIVE_BUILD WIN32_BUILD
set -euo pipefail
if [ $# -ne 4 ]; then
  echo "usage: make-e2e-cds.sh OUT_DIR SETUP_EXE NATIVE_BUILD WIN32_BUILD" >&2
  exit 2
fi
out=$(realpath -m "$1") setup=$2 native=$3 win32=$4
root=$(dirname "$(dirname "$(dirname "$(realpath "$0")")")")
paktool=$native/tools/paktool/paktool

rm -rf "$out"
mkdir -p "$out"
"$root/scripts/make-demo-cd.sh" --native-build "$native" --win32-build "$win32" "$out/cd" >"$out/make-demo-cd.log"
cp "$setup" "$out/cd/Setup.exe"

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
"$paktool" extract "$out/cd/zarno3.pak" "$stage" >/dev/null
mapfile -t program < <("$paktool" list "$out/cd/zarno3.pak" | awk 'NR > 2 && NF { print $1 }')
touch -d '2024-05-17 10:20:30' "${program[@]/#/$stage/}"
"$paktool" build "$out/cd/zarno3.pak" -C "$stage" "${program[@]}" >/dev/null
# The demo's directory cache describes the package before this rebuild, and a
# rebuild within the two-second step of package dates would still look fresh
# to it: the first start writes a cache of its own.
rm -f "$out/cd/Setup.dat"

mkdir "$out/cd-slow"
cp "$out/cd"/* "$out/cd-slow/"
bulky=()
for n in 1 2 3 4; do
  head -c 16M /dev/zero >"$stage/DONNEES$n.ZIP"
  bulky+=("DONNEES$n.ZIP")
done
"$paktool" build "$out/cd-slow/zarno3.pak" -C "$stage" "${program[@]}" "${bulky[@]}" >/dev/null

mkdir "$out/nocd"
cp "$setup" "$out/nocd/Setup.exe"

mkdir "$out/damaged-cache"
cp "$out/cd"/* "$out/damaged-cache/"
printf 'not a directory cache\r\n%.0s' $(seq 40) >"$out/damaged-cache/Setup.dat"
mkdir "$out/planted-program"
cp "$out/cd"/* "$out/planted-program/"
mkdir "$stage/planted"
printf 'MZ not the genuine program' >"$stage/planted/ZARNO3.EXE"
"$paktool" build "$out/planted-program/Zzz.pak" -C "$stage/planted" ZARNO3.EXE >/dev/null

mkdir "$out/link-target"
ln -s link-target "$out/linked-dest"
echo "End-to-end CDs in $out"
