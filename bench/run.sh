#!/usr/bin/env bash
# Runs the benchmarks in a private X session (Xvfb + openbox): typing beside xdotool and the
# target's own limit, then the palette's latency, the application's memory and wake-ups at rest.
# Usage: bench/run.sh [--idle | [--short | --long] [--heavy] [entry] [view] [xterm]]   (--idle
# leaves the typing out; --short types only 2 000 characters, --long only 20 000; --heavy only
# the keymap-heavy text; field names pick the fields)
#        bench/run.sh --windows [OPTIONS…] [CHARACTERS…]   (bench/typing-windows.sh in the X
#        session instead, for example the main loop's longest stall while typing:
#        bench/run.sh --windows --stall --paragraph --texts repeated-mix 20000)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BENCH_BUILD_DIR:-$root/build/bench}"
cmake --preset default -B "$build" >/dev/null
if [ "${1:-}" = --windows ]; then
  shift
  cmake --build "$build" --target bench_text input_target tastova >/dev/null
  export INPUT_TARGET="$build/tests/desktop/input_target" TASTOVA_BUNDLE="$build/Tastova.app"
  exec bash "$root/scripts/xsession.sh" \
    bash "$root/bench/typing-windows.sh" "$build/bench/bench_text" "$@"
fi
cmake --build "$build" --target bench_typing bench_latency input_target tastova >/dev/null
export INPUT_TARGET="$build/tests/desktop/input_target"
export TASTOVA_BUNDLE="$build/Tastova.app" BENCH_LATENCY="$build/bench/bench_latency"
exec bash "$root/scripts/xsession.sh" bash "$root/bench/session.sh" "$build/bench/bench_typing" "$@"
