#!/usr/bin/env bash
# The README's session (`bash scripts/run.sh session`) five times over one
# data folder: each run resumes the player the last one saved, with what its
# levels, league and rewards open over the home screen, and each must pass.
# Usage: session_five_runs.sh CLIENT
set -euo pipefail
client="$1"
here="$(cd "$(dirname "$0")/../.." && pwd)"
# The steps run.sh runs when given none.
steps="$(sed -n 's/^ *\[\[ \$steps_given -eq 0 \]\] && set -- "\$@" //p' "$here/scripts/run.sh")"
if [[ -z "$steps" ]]; then
  echo "no default session found in scripts/run.sh"
  exit 1
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for run in 1 2 3 4 5; do
  # shellcheck disable=SC2086
  if ! "$client" --data "$work/data" $steps >"$work/out" 2>"$work/err"; then
    echo "run $run of the session failed:"
    grep '^trelk_client: ' "$work/err" | tail -n 5 || true
    tail -n 20 "$work/out"
    exit 1
  fi
  echo "run $run: $(grep -c '^closed: ' "$work/out" || true) things closed, $(tail -n 1 "$work/err")"
done
