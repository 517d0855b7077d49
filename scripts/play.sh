#!/usr/bin/env bash
# Installs what is missing, builds the crateworks executable and runs it with the given arguments.
# The desktop window is not there yet; today the executable offers its tool subcommands (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-release --target crateworks
if [[ $# -eq 0 ]]; then
  echo "The game window is not built yet; available subcommands:"
  exec build-release/app/crateworks --help
fi
exec build-release/app/crateworks "$@"
