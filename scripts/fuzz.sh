#!/usr/bin/env bash
# Builds the libFuzzer targets and runs each for SECONDS (default 30), starting from the
# committed seeds in fuzz/corpus/<target>. New inputs and crashes stay in the build folder.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
seconds="${1:-30}"
build="${TASTOVA_FUZZ_BUILD:-build/fuzz}"

cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" --target fuzz_messages fuzz_notices

for name in messages notices; do
  corpus="$build/corpus/$name"
  artifacts="$build/artifacts/$name/"
  mkdir -p "$corpus" "$artifacts"
  echo "fuzz_$name: ${seconds}s"
  "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$artifacts" "$corpus" "fuzz/corpus/$name"
done
