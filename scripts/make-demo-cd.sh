#!/usr/bin/env bash
# Builds the demo CD into OUT_DIR from the texts in demo/: Setup.exe, the main
# package setup.pak (SETUP.INI, the FR, EN and DE language files, the splash
# picture), the program package zarno3.pak, two packages of collections, the
# package of their full-text indexes, the installation notes, the manual and
# the directory cache. Packages already in OUT_DIR are replaced. Then every
# package is verified, the folder is opened as the wizard's start-up does
# (which prints the group list and writes the cache) and `paktool check`
# must find nothing to mend.
#
# Usage: make-demo-cd.sh [options] OUT_DIR
#   --no-programs        small placeholder files instead of Setup.exe, the uninstaller and the main program's stand-in
#   --paktool PATH       the package tool to use (default: built in the native build)
#   --native-build DIR   native build folder for the package tool (default build/native)
#   --win32-build DIR    Windows build folder for Setup.exe, the uninstaller and the stand-in
#                        (default build/release, made by build-release.sh)
set -euo pipefail
trap 'echo "make-demo-cd.sh: failed at line $LINENO" >&2' ERR

root=$(dirname "$(dirname "$(realpath "$0")")")
demo=$root/demo
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
bold_font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
jobs=${JOBS:-2}

usage() {
  sed -n 's/^# \{0,1\}//; 11,16p' "$0" >&2
  exit 2
}

programs=1 paktool="" native=$root/build/native win32=$root/build/release out=""
while [ $# -gt 0 ]; do
  case $1 in
    --no-programs) programs=0 ;;
    --paktool) paktool=$(realpath -m "${2:?}"); shift ;;
    --native-build) native=$(realpath -m "${2:?}"); shift ;;
    --win32-build) win32=$(realpath -m "${2:?}"); shift ;;
    -*) usage ;;
    *) [ -z "$out" ] || usage; out=$(realpath -m "$1") ;;
  esac
  shift
done
[ -n "$out" ] || usage

for tool in convert iconv; do
  command -v "$tool" >/dev/null || { echo "make-demo-cd.sh: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
done
[ -f "$font" ] || { echo "make-demo-cd.sh: $font is missing (package fonts-dejavu-core)" >&2; exit 1; }

if [ -z "$paktool" ]; then
  paktool=$native/tools/paktool/paktool
  if [ ! -x "$paktool" ]; then
    echo "== Building the package tool ($native)"
    cmake -S "$root" -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZARNO_SANITIZE=ON >/dev/null
    cmake --build "$native" --target paktool -j "$jobs"
  fi
fi

standins=$win32/tools/standin
uninstaller=$win32/src/Uninstall/unInstall.exe
setup_exe=$win32/src/Setup/Setup.exe
if [ "$programs" = 1 ] && { [ ! -f "$standins/zarno3_standin.exe" ] || [ ! -f "$uninstaller" ] ||
                            [ ! -f "$setup_exe" ]; }; then
  echo "== Building Setup.exe, the uninstaller and the main program's stand-in ($win32)"
  if [ -f "$win32/CMakeCache.txt" ]; then
    cmake --build "$win32" --target Setup zarno3_standin unInstall -j "$jobs"
  else
    "$root/scripts/build-release.sh" "$win32"
  fi
fi

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

# UTF-8 text of the repository -> Windows-1252 with CR LF line ends.
to_ansi() {
  iconv -f UTF-8 -t WINDOWS-1252 "$1" | sed 's/$/\r/' >"$2"
}

# A one-page PDF of a short text; lines beginning with "# " are headings.
make_pdf() {
  local text=$1 pdf=$2 content=$stage/pdf-content line
  {
    printf 'BT /F1 11 Tf 15 TL 72 800 Td\n'
    while IFS= read -r line; do
      line=${line//\\/\\\\}
      line=${line//(/\\(}
      line=${line//)/\\)}
      if [[ $line == "# "* ]]; then
        printf '/F2 15 Tf T* T* (%s) Tj T* /F1 11 Tf\n' "${line#\# }"
      else
        printf 'T* (%s) Tj\n' "$line"
      fi
    done <"$text"
    printf 'ET\n'
  } | iconv -f UTF-8 -t WINDOWS-1252 >"$content"
  local objects=(
    "<< /Type /Catalog /Pages 2 0 R >>"
    "<< /Type /Pages /Kids [3 0 R] /Count 1 >>"
    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 6 0 R /Resources << /Font << /F1 4 0 R /F2 5 0 R >> >> >>"
    "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"
    "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>"
  )
  local offsets=() i
  printf '%%PDF-1.4\n' >"$pdf"
  for i in 1 2 3 4 5 6; do
    offsets+=("$(stat -c %s "$pdf")")
    {
      printf '%d 0 obj\n' "$i"
      if [ "$i" = 6 ]; then
        printf '<< /Length %d >>\nstream\n' "$(stat -c %s "$content")"
        cat "$content"
        printf 'endstream\n'
      else
        printf '%s\n' "${objects[i - 1]}"
      fi
      printf 'endobj\n'
    } >>"$pdf"
  done
  local xref
  xref=$(stat -c %s "$pdf")
  {
    printf 'xref\n0 7\n0000000000 65535 f \n'
    printf '%010d 00000 n \n' "${offsets[@]}"
    printf 'trailer\n<< /Size 7 /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n' "$xref"
  } >>"$pdf"
}

mkdir -p "$out"
rm -f "$out"/*.pak "$out"/*.dat

echo "== Main package"
mkdir "$stage/setup"
cp "$demo/setup/SETUP.INI" "$stage/setup/"
for lang in FR EN DE; do to_ansi "$demo/setup/$lang.MSG" "$stage/setup/$lang.MSG"; done
# The general edition's splash entry: "SPLASH", a space, ".GIF".
convert -size 400x300 gradient:'#123a6e'-'#5f9ed8' \
  -gravity center -font "$bold_font" -pointsize 64 \
  -fill '#0a1f3a' -annotate +3-17 'ZARNO 3' -fill white -annotate +0-20 'ZARNO 3' \
  -font "$font" -pointsize 20 -fill '#e8f0ff' -annotate +0+50 'Recherche plein texte' \
  -strip "GIF:$stage/setup/SPLASH .GIF"
"$paktool" build "$out/setup.pak" -C "$stage/setup" SETUP.INI FR.MSG EN.MSG DE.MSG "SPLASH .GIF"

echo "== Program package"
mkdir "$stage/program"
if [ "$programs" = 1 ]; then
  cp "$standins/zarno3_standin.exe" "$stage/program/ZARNO3.EXE"
  cp "$uninstaller" "$stage/program/UNINSTALL.EXE"
else
  echo "placeholder for ZARNO3.EXE" >"$stage/program/ZARNO3.EXE"
  echo "placeholder for UNINSTALL.EXE" >"$stage/program/UNINSTALL.EXE"
fi
to_ansi "$demo/program/RIZIVIDA.INI" "$stage/program/RIZIVIDA.INI"
to_ansi "$demo/program/LISEZMOI.TXT" "$stage/program/LISEZMOI.TXT"
cp "$font" "$stage/program/DEJAVU.TTF"
"$paktool" build "$out/zarno3.pak" -C "$stage/program" ZARNO3.EXE UNINSTALL.EXE RIZIVIDA.INI DEJAVU.TTF LISEZMOI.TXT

echo "== Collections and their full-text indexes"
mkdir "$stage/index"
n=0
for group in "$demo"/collections/*/; do
  name=$(basename "$group")
  mkdir "$stage/$name"
  entries=()
  for info in "$group"*.ini; do
    base=$(basename "$info" .ini)
    iconv -f UTF-8 -t WINDOWS-1252 "$info" | sed 's/$/\r/' >"$stage/$base.info"
    "$paktool" dc3 "$stage/$name/$base.DC3" "$stage/$base.info"
    entries+=("$base.DC3")
    # Stand-in index bytes, of a different size for every collection so that
    # unticking one visibly changes the total.
    n=$((n + 1))
    head -c $(((n * 173 + 128) * 1024)) < <(yes "$base full-text index") >"$stage/index/$base.FUL"
  done
  "$paktool" build "$out/$name.pak" -C "$stage/$name" "${entries[@]}"
done
"$paktool" build "$out/Index.pak" -C "$stage/index" .

echo "== Setup program"
if [ "$programs" = 1 ]; then
  cp "$setup_exe" "$out/Setup.exe"
else
  echo "placeholder for Setup.exe" >"$out/Setup.exe"
fi

echo "== Notes and manual"
to_ansi "$demo/notes/SetupFR.txt" "$out/SetupFR.txt"
to_ansi "$demo/notes/SetupEN.txt" "$out/SetupEN.txt"
make_pdf "$demo/manual/Zarno3FR.txt" "$out/Zarno3FR.pdf"

echo "== Checks"
for pak in "$out"/*.pak; do
  "$paktool" verify "$pak"
done
echo "== Group list and directory cache"
"$paktool" scan "$out" | iconv -f WINDOWS-1252 -t UTF-8
echo "== What the CD needs"
"$paktool" check "$out"

echo "== Demo CD in $out"
ls -l "$out"
