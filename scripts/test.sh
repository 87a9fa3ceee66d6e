#!/usr/bin/env bash
# Builds everything with the dev preset (Debug, ASan + UBSan, warnings as errors)
# and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
bash scripts/install-deps.sh
cmake --preset dev
jobs="$(trelk_jobs)"
echo "== build (dev) with $jobs parallel jobs"
cmake --build --preset dev -j "$jobs"
echo "== tests"
ctest --preset dev -j "${TRELK_JOBS:-$(nproc)}"
