#!/usr/bin/env bash
# Builds the loaders' fuzz targets (clang, libFuzzer, AddressSanitizer + UBSan) in build-fuzz/ and runs them
# all in parallel for SECONDS each (default 60), starting from seeds made of the shipped content.
#   scripts/fuzz.sh [SECONDS]
# New inputs go to build-fuzz/corpus/<target>/; an input that breaks a check is saved as
# build-fuzz/crashes/<target>-<hash>: move it to fuzz/regressions/<target>/<what-it-caught> once mended,
# and the tests replay it from then on.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
scripts/deps.sh
cmake -S . -B build-fuzz -G Ninja -DCRATEWORKS_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" -DCMAKE_UNITY_BUILD=ON >/dev/null
cmake --build build-fuzz
mkdir -p build-fuzz/crashes
targets=(saved_game level map_products item_templates stacking_config expression tutorial_state prefs_file
  ui_layout ad_config service_assets grid_object_templates analytics_lines input_tape remote_override remote_cache)
pids=()
for target in "${targets[@]}"; do
  corpus="build-fuzz/corpus/$target"
  # The targets make a missing corpus folder themselves, as for a run by hand.
  CRATEWORKS_FUZZ_SEEDS="$corpus" "build-fuzz/fuzz/fuzz_$target" "$corpus" "fuzz/regressions/$target" \
    -dict=fuzz/json.dict -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="build-fuzz/crashes/$target-" >"build-fuzz/$target.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
  if wait "${pids[$i]}"; then
    echo "${targets[$i]}: ok ($(grep -o 'stat::number_of_executed_units: *[0-9]*' "build-fuzz/${targets[$i]}.log" |
      grep -o '[0-9]*$' || echo '?') runs)"
  else
    echo "${targets[$i]}: FAILED, see build-fuzz/${targets[$i]}.log" >&2
    failed=1
  fi
done
exit "$failed"
