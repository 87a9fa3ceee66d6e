#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz preset) and runs each for a bounded time
# on its committed seed corpus. Usage: scripts/fuzz.sh [seconds-per-target]
set -euo pipefail
cd "$(dirname "$0")/.."
secs="${1:-20}"
source scripts/jobs.sh
bash scripts/install-deps.sh
cmake --preset fuzz
cmake --build --preset fuzz -j "$(trelk_jobs)"
shopt -s nullglob
for f in build/fuzz/fuzz/fuzz_*; do
  [[ -x "$f" ]] || continue
  name="$(basename "$f")"; name="${name#fuzz_}"
  seeds="fuzz/corpus/$name"
  work="$(mktemp -d)"
  echo "== fuzz $name for ${secs}s"
  # New inputs go to a scratch folder; the committed seeds are only read.
  "$f" -max_total_time="$secs" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
       "$work" ${seeds:+$( [[ -d $seeds ]] && echo "$seeds")} 2>&1 | tail -n 12
  rm -rf "$work"
done
