#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded time, each on a fresh scratch copy of its seed
# corpus (tests/fuzz/corpus/<target> is only read), and prints per target the runs, the time and whether
# it found anything. Exits non-zero when a target found something (its reproducer is named).
#
#   tests/fuzz/run-fuzz.sh [BUILD_DIR]      BUILD_DIR defaults to build/fuzz
#   FUZZ_SECONDS   seconds per target (default 60)
#   FUZZ_JOBS      how many targets run at once (default 1)
#   FUZZ_TARGETS   the targets to run, separated by spaces (default: all)
#   FUZZ_KEEP_GOING=1  a target goes on after a finding (libFuzzer's -fork=1 with crashes, timeouts and
#                  running out of memory ignored), so a long campaign is not stopped by a known finding;
#                  every reproducer is kept and the verdict lists the distinct problems found
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build/fuzz}
seconds=${FUZZ_SECONDS:-60}
jobs=${FUZZ_JOBS:-1}
targets=${FUZZ_TARGETS:-"input_script save_lists services_config level_loader store_kinds achievements number_text stock_ores factory_output"}
runs="$build/runs"

case "$seconds" in '' | *[!0-9]* | 0) echo "run-fuzz: FUZZ_SECONDS must be a whole number > 0" >&2; exit 2 ;; esac
case "$jobs" in '' | *[!0-9]* | 0) echo "run-fuzz: FUZZ_JOBS must be a whole number > 0" >&2; exit 2 ;; esac

# UBSan already aborts (the build does not recover); this makes its reports carry a stack.
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

keep_going=()
[ "${FUZZ_KEEP_GOING:-0}" = 1 ] && keep_going=(-fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)

# The first line that says what went wrong when the target replays one reproducer (printable characters
# only: an input's bytes may be quoted in it).
describe() {
  local what
  what=$(timeout 60 "$1" "$2" 2>&1 | grep -a -m1 -E '(==[0-9]+== ?ERROR|fuzz check failed|runtime error|SUMMARY)' |
    tr -cd '[:print:]')
  echo "${what:-no report}"
}

# The problem without what varies between its inputs (quoted texts, parts in parentheses, addresses, the
# values in a sanitizer's message; its file:line stays), so that one problem found through many inputs is
# listed once.
problem() {
  sed -E "s/'[^']*'/'...'/g; s/\([^)]*\)/(...)/g; s/0x[0-9a-f]+/0x.../g; s/==[0-9]+==/==/g;
          s/ -?[0-9][0-9.e+-]*/ N/g" <<<"$1"
}

# One target: a fresh scratch corpus, the run, and a verdict in $runs/<target>/verdict.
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
  if [ ! -d "$here/corpus/$target" ]; then
    echo "$target: FAILED, no seed corpus in $here/corpus/$target" >"$dir/verdict"
    return
  fi
  cp -R "$here/corpus/$target/." "$dir/corpus/"
  local dict=()
  [ -f "$here/dict/$target.dict" ] && dict=("-dict=$here/dict/$target.dict")
  local start=$SECONDS
  "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$dir/findings/" "${keep_going[@]}" "${dict[@]}" "$dir/corpus" >"$dir/log" 2>&1
  local rc=$?
  local elapsed=$((SECONDS - start))
  local executed
  executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -1)
  # A forked run reports its progress as "#<runs>: cov: ..." lines instead.
  [ -z "$executed" ] && executed=$(sed -n 's/^#\([0-9]*\): cov:.*/\1/p' "$dir/log" | tail -1)
  executed=${executed:-0}
  local rate=$((executed / (elapsed > 0 ? elapsed : 1)))
  local findings
  findings=$(find "$dir/findings" -type f | sort)
  if [ "$rc" -eq 0 ] && [ -z "$findings" ]; then
    echo "$target: $executed runs in ${elapsed} s ($rate/s), nothing found" >"$dir/verdict"
    return
  fi
  if [ -z "$findings" ]; then
    echo "$target: $executed runs in ${elapsed} s ($rate/s), FAILED with exit code $rc and no reproducer" \
      >"$dir/verdict"
    echo "  log: $dir/log" >>"$dir/verdict"
    return
  fi
  echo "$target: $executed runs in ${elapsed} s ($rate/s), FOUND $(echo "$findings" | wc -l) reproducer(s); log: $dir/log" \
    >"$dir/verdict"
  # One line per distinct problem, with its first reproducer.
  local seen="" file what kind
  for file in $findings; do
    what=$(describe "$binary" "$file")
    kind=$(problem "$what")
    case "$seen" in *"|$kind|"*) continue ;; esac
    seen="$seen|$kind|"
    echo "  $what" >>"$dir/verdict"
    echo "    reproducer: $file" >>"$dir/verdict"
  done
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
  grep -q 'nothing found' "$runs/$target/verdict" || status=1
done
exit $status
