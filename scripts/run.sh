#!/usr/bin/env bash
# The client's main job today: builds the headless battle simulator optimised
# (only it and what it links, with the built-in content it loads) and plays
# three battles of each mode's level with bots, then prints the summary and
# where the report went. Arguments go to trelk_headless as they stand and
# change only what they name (try --help, --list, --level ID, --battles N).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
bash scripts/install-deps.sh
cmake --preset release >/dev/null
jobs="$(trelk_jobs)"
echo "== build (release) trelk_headless with $jobs parallel jobs"
cmake --build --preset release -j "$jobs" --target trelk_headless
echo "== trelk_headless $*"
exec build/release/apps/trelk_headless "$@"
