#!/usr/bin/env bash
# Two builds side by side in one private X session, in turns, so that both meet the same
# load: each build's bench_typing with its own keyboard layer and bundle.
# Usage: bench/compare.sh BUILD_DIR_A BUILD_DIR_B ROUNDS [bench_typing options…]
# (each build dir from `cmake --preset default -B DIR` and
#  `cmake --build DIR --target bench_typing input_target tastova`)
set -euo pipefail
if [ "${1:-}" != --inside ]; then
  exec bash "$(dirname "$0")/../scripts/xsession.sh" bash "$0" --inside "$@"
fi
shift
a="$1" b="$2" rounds="$3"
shift 3
export LANG=C.UTF-8 LC_ALL=C.UTF-8
for round in $(seq 1 "$rounds"); do
  for build in "$a" "$b"; do
    echo "== round $round: $build (load average $(cut -d' ' -f1-3 /proc/loadavg))"
    INPUT_TARGET="$build/tests/desktop/input_target" TASTOVA_BUNDLE="$build/Tastova.app" \
      "$build/bench/bench_typing" "$@"
  done
done
