#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz preset); for each target, replays its
# regression corpus of hostile shapes (fuzz/regress/<name>/), then fuzzes it
# for a bounded time on its seed corpus (fuzz/corpus/<name>/).
# Usage: scripts/fuzz.sh [seconds-per-target] [target-name...]
#
# Inputs go up to 256 KB, so amplification and quadratic work have room to
# show; each input must finish within the time limit and the whole run
# within the memory limit, or the target fails.
set -euo pipefail
cd "$(dirname "$0")/.."
secs="${1:-20}"
source scripts/jobs.sh
shift || true
bash scripts/install-deps.sh
cmake --preset fuzz
cmake --build --preset fuzz -j "$(trelk_jobs)" --target trelk_fuzz_targets

limits=(-rss_limit_mb=1024 -malloc_limit_mb=512 -timeout=3)
names=("$@")
if [[ ${#names[@]} -eq 0 ]]; then
  for f in build/fuzz/fuzz/fuzz_*; do
    [[ -x "$f" ]] && names+=("$(basename "${f#build/fuzz/fuzz/fuzz_}")")
  done
fi

for name in "${names[@]}"; do
  f="build/fuzz/fuzz/fuzz_$name"
  regress="fuzz/regress/$name"
  seeds="fuzz/corpus/$name"
  if [[ -d "$regress" ]]; then
    echo "== fuzz $name: replaying $(ls "$regress" | wc -l) hostile shapes"
    set +e
    "$f" "${limits[@]}" "$regress"/* 2>&1 |
      grep --line-buffered -E '^(Running|Executed|==|SUMMARY|ERROR|MS:|.*(Abort|abort|deadly|timeout|out-of-memory))'
    status=${PIPESTATUS[0]}
    set -e
    [[ $status -eq 0 ]] || { echo "== fuzz $name: a hostile shape failed"; exit "$status"; }
  fi
  work="$(mktemp -d)"
  echo "== fuzz $name for ${secs}s"
  # New inputs go to a scratch folder; the committed seeds are only read.
  # Status lines stream as the target runs; new-coverage lines are left out.
  set +e
  "$f" -max_total_time="$secs" -max_len=262144 "${limits[@]}" -print_final_stats=1 \
       -artifact_prefix="$work/" "$work" ${seeds:+$( [[ -d $seeds ]] && echo "$seeds")} 2>&1 |
    grep --line-buffered -vE '^#[0-9]+[[:space:]]+(NEW|REDUCE)'
  status=${PIPESTATUS[0]}
  set -e
  if [[ $status -ne 0 ]]; then
    echo "== fuzz $name failed; the input is in $work"
    exit "$status"
  fi
  rm -rf "$work"
done
