#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
#   scripts/test.sh             tests in build/
#   scripts/test.sh --sanitize  the same tests with AddressSanitizer + UBSan, in build-asan/
# Tests build unoptimised with line tables only: this halves the build, and the tests stay quick (under a minute
# on two cores).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
build=build
flags=(-DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O0 -g1" -DCRATEWORKS_BENCH=OFF)
if [[ "${1:-}" == "--sanitize" ]]; then
  build=build-asan
  # One translation unit per batch of files: a third of the build time. The plain build stays file by
  # file, so it still catches a missing include.
  flags+=(-DCRATEWORKS_SANITIZE=ON -DCMAKE_UNITY_BUILD=ON)
fi
cmake -S . -B "$build" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
