#!/usr/bin/env bash
# Runs the Wayland typing benchmark in a private headless sway session: the application's
# "--type" beside wtype, typing into a native Wayland GTK field, or into the targets named.
# Usage: bench/run-wayland.sh [--stall] [--paragraph] [--without-wtype] [--at-most SECONDS]
#        [--texts CLASS,…] [--targets gtk,xterm,foot] [CHARACTERS…]   (2 000 and 20 000
#        unless given; see bench/typing-windows.sh)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BENCH_BUILD_DIR:-$root/build/bench}"
cmake --preset default -B "$build" >/dev/null
cmake --build "$build" --target bench_text input_target tastova >/dev/null
export INPUT_TARGET="$build/tests/desktop/input_target" TASTOVA_BUNDLE="$build/Tastova.app"
# Xwayland only for a target that needs it.
session=(--sway --without-xwayland)
[[ " $* " != *xterm* ]] || session=(--sway)
exec bash "$root/scripts/wlsession.sh" "${session[@]}" \
  bash "$root/bench/typing-windows.sh" "$build/bench/bench_text" "$@"
