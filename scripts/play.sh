#!/usr/bin/env bash
# Installs what is missing, builds the crateworks executable and runs it with the given arguments; with
# none it opens the game window and plays the saved game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-release --target crateworks
exec build-release/app/crateworks "$@"
