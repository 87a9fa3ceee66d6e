#!/usr/bin/env bash
# Builds the benchmarks optimised and runs them. Only the benchmarks and the
# libraries they link are built, not the tests. Arguments go to every
# benchmark (e.g. --benchmark_filter=Content).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
bash scripts/install-deps.sh
jobs="$(trelk_jobs)"
TRELK_LTO_JOBS="$(trelk_lto_jobs)"
export TRELK_LTO_JOBS
cmake --preset release
# One executable per bench/*.cpp, named after the file (bench/CMakeLists.txt).
benches=()
for src in bench/*.cpp; do benches+=("$(basename "$src" .cpp)"); done
echo "== build (release) ${benches[*]} with $jobs parallel jobs"
cmake --build --preset release -j "$jobs" --target "${benches[@]}"
for b in "${benches[@]}"; do
  echo "== $b"
  "build/release/bench/$b" --benchmark_min_time=0.2 "$@"
done
