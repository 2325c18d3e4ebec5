#!/usr/bin/env bash
# Runs the benchmarks in a private X session (Xvfb + openbox): typing beside xdotool and the
# target's own limit, then the palette's latency, the application's memory and wake-ups at rest.
# Usage: bench/run.sh [--idle | [--short | --long] [--heavy] [entry] [view] [xterm]]   (--idle
# leaves the typing out; --short types only 2 000 characters, --long only 20 000; --heavy only
# the keymap-heavy text; field names pick the fields)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BENCH_BUILD_DIR:-$root/build/bench}"
cmake --preset default -B "$build" >/dev/null
cmake --build "$build" --target bench_typing bench_latency input_target tastova >/dev/null
export INPUT_TARGET="$build/tests/desktop/input_target"
export TASTOVA_BUNDLE="$build/Tastova.app" BENCH_LATENCY="$build/bench/bench_latency"
exec bash "$root/scripts/xsession.sh" bash "$root/bench/session.sh" "$build/bench/bench_typing" "$@"
