#!/usr/bin/env bash
# Builds the benchmarks optimised, in build-release/, and runs them all (extra arguments go to each).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCRATEWORKS_BENCH=ON >/dev/null
cmake --build build-release
for bench in build-release/bench/bench_*; do
  echo "== ${bench##*/}"
  "$bench" "$@"
done
