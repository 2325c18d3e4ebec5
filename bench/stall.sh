#!/usr/bin/env bash
# The longest main-loop stall while typing 20 000 characters into a slow GtkTextView, in a
# private X session (Xvfb + openbox). Usage: bench/stall.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BENCH_BUILD_DIR:-$root/build/bench}"
cmake --preset default -B "$build" >/dev/null
cmake --build "$build" --target bench_stall input_target >/dev/null
export INPUT_TARGET="$build/tests/desktop/input_target"
exec bash "$root/scripts/xsession.sh" "$build/bench/bench_stall"
