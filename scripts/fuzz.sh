#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each of them at low priority for
# SECONDS (60 by default), JOBS of them at a time (2 by default). Each target
# starts from its committed seeds in fuzz/<module>/corpus/<target>/ and grows
# its own corpus in the build tree. Prints each target's executions and
# whether it found anything; what a target found is kept in
# build/fuzz/findings/<target>/ and makes the script fail.
#
# Usage: fuzz.sh [SECONDS]
set -euo pipefail

root=$(dirname "$(dirname "$(realpath "$0")")")
seconds=${1:-60}
[[ "$seconds" =~ ^[0-9]+$ ]] || { sed -n 's/^# Usage: /Usage: /p' "$0" >&2; exit 2; }
build=$root/build/fuzz
jobs=${JOBS:-2}

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZARNO_FUZZ=ON >/dev/null

# Every folder fuzz/<module>/corpus/<target> names one target, <target>_fuzzer.
declare -A seeds binaries
for folder in "$root"/fuzz/*/corpus/*/; do
  target=$(basename "$folder")
  module=$(basename "$(dirname "$(dirname "$folder")")")
  seeds[$target]=$folder
  binaries[$target]=$build/fuzz/$module/${target}_fuzzer
done
targets=$(printf '%s\n' "${!seeds[@]}" | sort)
# shellcheck disable=SC2086
cmake --build "$build" -j "$jobs" --target $(printf '%s_fuzzer ' $targets)

# Targets that go through files write them in the temporary folder: keep it here.
export TMPDIR=$build/tmp
mkdir -p "$TMPDIR"
for target in $targets; do
  # A shared machine: no more targets at once than there are jobs.
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  mkdir -p "$build/corpus/$target" "$build/findings/$target" "$build/logs"
  rm -f "$build/logs/$target.status"
  (
    status=0
    nice -n 15 "${binaries[$target]}" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=1536 -print_final_stats=1 \
      -artifact_prefix="$build/findings/$target/" "$build/corpus/$target" "${seeds[$target]}" \
      >"$build/logs/$target.log" 2>&1 || status=$?
    echo "$status" >"$build/logs/$target.status"
  ) &
done
wait

found=0
printf '%-20s %12s  %s\n' target executions result
for target in $targets; do
  status=$(cat "$build/logs/$target.status")
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/logs/$target.log" | tail -1)
  findings=$(find "$build/findings/$target" -type f | sort)
  if [ "$status" = 0 ] && [ -z "$findings" ]; then
    result="nothing found"
  else
    found=1
    result="FOUND (exit $status): ${findings:-see $build/logs/$target.log}"
  fi
  printf '%-20s %12s  %s\n' "$target" "${executions:-?}" "$result"
done
exit "$found"
