#!/usr/bin/env bash
# Builds everything with the dev preset (Debug, ASan + UBSan, warnings as errors)
# and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset dev
cmake --build --preset dev -j "$(nproc)"
ctest --preset dev -j "$(nproc)"
