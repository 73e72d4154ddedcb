#!/usr/bin/env bash
# Runs the worked example of docs/publishing.md as a publisher would type it:
# every "sh" block of its "Worked example" section, in order, in an empty
# folder, with paktool on the PATH and placeholder release programs. Fails
# when a command fails, `paktool check` included.
# Usage: run-guide-example.sh GUIDE PAKTOOL WORK_DIR
set -euo pipefail
if [ $# -ne 3 ]; then
  echo "usage: run-guide-example.sh GUIDE PAKTOOL WORK_DIR" >&2
  exit 2
fi
guide=$(realpath "$1") paktool=$(realpath "$2") work=$(realpath -m "$3")

rm -rf "$work"
mkdir -p "$work/bin" "$work/release/src/Setup" "$work/release/src/Uninstall" "$work/release/tools/standin" "$work/example"
ln -s "$paktool" "$work/bin/paktool"
for program in src/Setup/Setup.exe tools/standin/zarno3_standin.exe src/Uninstall/unInstall.exe; do
  echo "placeholder for $program" >"$work/release/$program"
done

awk '/^## Worked example/ { inside = 1; next }
     /^## / { inside = 0 }
     inside && /^```sh$/ { block = 1; next }
     inside && /^```$/ { block = 0; next }
     block' "$guide" >"$work/example.sh"
grep -q '^paktool check cd$' "$work/example.sh" ||
  { echo "run-guide-example.sh: the example in $guide does not end with paktool check" >&2; exit 1; }

cd "$work/example"
PATH="$work/bin:$PATH" RELEASE="$work/release" bash -euo pipefail "$work/example.sh"
