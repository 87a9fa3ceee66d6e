#!/usr/bin/env bash
# A long monkey run: the client in its window (the dev build, ASan and UBSan
# on) under SDL's offscreen driver, fed the seed's random taps, drags, keys
# and waits for FRAMES game frames (default 100000, about 28 minutes of game
# time).
#   bash scripts/monkey.sh SEED [FRAMES] [trelk_monkey options]
# Exit 0 when nothing was found; otherwise the fault, its seed and frame and
# the last actions are on standard error (a sanitizer's report too). The
# same seed plays the same run: add --trace to see every action.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ $# -lt 1 || ! "$1" =~ ^[0-9]+$ ]]; then
  echo "usage: bash scripts/monkey.sh SEED [FRAMES] [trelk_monkey options]" >&2
  exit 2
fi
seed="$1"
shift
frames=100000
if [[ $# -gt 0 && "$1" =~ ^[0-9]+$ ]]; then
  frames="$1"
  shift
fi
source scripts/jobs.sh
if [[ ! -f build/dev/build.ninja ]]; then
  cmake --preset dev >/dev/null
fi
cmake --build --preset dev -j "$(trelk_jobs)" --target trelk_monkey >&2
# A sanitizer's report is a fault however the process ends.
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
set +e
build/dev/apps/trelk_monkey --seed "$seed" --frames "$frames" "$@" 2> >(tee "$log" >&2)
code=$?
wait
set -e
if [[ $code -eq 0 ]] && grep -qE "ERROR: (Address|Leak)Sanitizer|runtime error:" "$log"; then
  echo "monkey: a sanitizer report (seed $seed)" >&2
  code=1
fi
exit "$code"
