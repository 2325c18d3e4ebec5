#!/usr/bin/env bash
# Builds the libFuzzer targets and runs them for SECONDS in all (default 90), each for an equal
# share, starting from the committed seeds in fuzz/corpus/<target>. New inputs and crashes stay
# in the build folder.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
total="${1:-90}"
build="${TASTOVA_FUZZ_BUILD:-build/fuzz}"

# One seed folder per target.
names=()
for seeds in fuzz/corpus/*/; do names+=("$(basename "$seeds")"); done
share=$((total / ${#names[@]}))
(( share > 0 )) || share=1

cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" --target "${names[@]/#/fuzz_}"

for name in "${names[@]}"; do
  corpus="$build/corpus/$name"
  artifacts="$build/artifacts/$name/"
  mkdir -p "$corpus" "$artifacts"
  echo "fuzz_$name: ${share}s"
  "$build/fuzz/fuzz_$name" -max_total_time="$share" -print_final_stats=1 \
    -artifact_prefix="$artifacts" "$corpus" "fuzz/corpus/$name"
done
