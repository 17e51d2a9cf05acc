#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded time, each on a fresh scratch copy of its seed
# corpus (tests/fuzz/corpus/<target> is only read), and prints per target the runs, the time and whether
# it found anything. Exits non-zero when a target found something (its reproducer is named).
#
#   tests/fuzz/run-fuzz.sh [BUILD_DIR]      BUILD_DIR defaults to build/fuzz
#   FUZZ_SECONDS   seconds per target (default 60)
#   FUZZ_JOBS      how many targets run at once (default 1)
#   FUZZ_TARGETS   the targets to run, separated by spaces (default: all)
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build/fuzz}
seconds=${FUZZ_SECONDS:-60}
jobs=${FUZZ_JOBS:-1}
targets=${FUZZ_TARGETS:-"input_script save_lists services_config level_loader store_kinds"}
runs="$build/runs"

case "$seconds" in '' | *[!0-9]* | 0) echo "run-fuzz: FUZZ_SECONDS must be a whole number > 0" >&2; exit 2 ;; esac
case "$jobs" in '' | *[!0-9]* | 0) echo "run-fuzz: FUZZ_JOBS must be a whole number > 0" >&2; exit 2 ;; esac

# UBSan already aborts (the build does not recover); this makes its reports carry a stack.
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

# One target: a fresh scratch corpus, the run, and a one-line verdict in $runs/<target>/verdict.
run_target() {
  local target=$1
  local binary="$build/tests/fuzz/fuzz_$target"
  local dir="$runs/$target"
  rm -rf "$dir"
  mkdir -p "$dir/corpus" "$dir/findings"
  if [ ! -x "$binary" ]; then
    echo "$target: not built ($binary is missing)" >"$dir/verdict"
    return
  fi
  cp -R "$here/corpus/$target/." "$dir/corpus/"
  local dict=()
  [ -f "$here/dict/$target.dict" ] && dict=("-dict=$here/dict/$target.dict")
  local start=$SECONDS
  "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$dir/findings/" "${dict[@]}" "$dir/corpus" >"$dir/log" 2>&1
  local rc=$?
  local elapsed=$((SECONDS - start))
  local executed
  executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -1)
  executed=${executed:-0}
  local rate=$((executed / (elapsed > 0 ? elapsed : 1)))
  local finding
  finding=$(find "$dir/findings" -type f | head -1)
  if [ "$rc" -eq 0 ] && [ -z "$finding" ]; then
    echo "$target: $executed runs in ${elapsed} s ($rate/s), nothing found" >"$dir/verdict"
  else
    local what
    what=$(grep -m1 -E '^(==[0-9]+==ERROR|SUMMARY|fuzz check failed|.*runtime error)' "$dir/log")
    echo "$target: $executed runs in ${elapsed} s ($rate/s), FOUND: ${what:-exit code $rc}" >"$dir/verdict"
    echo "  reproducer: ${finding:-none written}; log: $dir/log" >>"$dir/verdict"
  fi
}

mkdir -p "$runs"
echo "run-fuzz: $targets; $seconds s each, $jobs at once"
running=0
for target in $targets; do
  run_target "$target" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

status=0
for target in $targets; do
  cat "$runs/$target/verdict"
  grep -q -v 'nothing found' "$runs/$target/verdict" && status=1
done
exit $status
