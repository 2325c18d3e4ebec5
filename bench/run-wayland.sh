#!/usr/bin/env bash
# Runs the Wayland typing benchmark in a private headless sway session: the application's
# "--type" beside wtype, typing into a native Wayland GTK field; then, in a session with
# Xwayland, 20 000 characters of more than one keymap into an xterm under Xwayland and foot.
# Usage: bench/run-wayland.sh [CHARACTERS…]   (2 000 and 20 000 unless given)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BENCH_BUILD_DIR:-$root/build/bench}"
cmake --preset default -B "$build" >/dev/null
cmake --build "$build" --target bench_text input_target tastova >/dev/null
export INPUT_TARGET="$build/tests/desktop/input_target" TASTOVA_BUNDLE="$build/Tastova.app"
[ $# -gt 0 ] || set -- 2000 20000
bash "$root/scripts/wlsession.sh" --sway --without-xwayland \
  bash "$root/bench/wayland.sh" "$build/bench/bench_text" "$@"
exec bash "$root/scripts/wlsession.sh" --sway bash "$root/bench/wayland_terminals.sh" 20000
