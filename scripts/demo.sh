#!/usr/bin/env bash
# Tastova at work in a private X session: a GTK text field as the target (a terminal when the
# test target is not built), a real pointer click on the palette's first entry, then a start
# with "--type"; prints what the target received and saves a screenshot into the build tree.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TASTOVA_BUILD:-$root/build/default}"

if [ -z "${TASTOVA_DEMO_SESSION:-}" ]; then
  TASTOVA_DEMO_SESSION=1 exec bash "$root/scripts/xsession.sh" bash "$0" "$@"
fi

export TASTOVA_BUNDLE="$build/Tastova.app"
[ -x "$TASTOVA_BUNDLE/Contents/MacOS/Tastova" ] || { echo "demo: build Tastova first (scripts/run.sh)" >&2; exit 1; }
source "$root/tests/desktop/session.sh"

# The GTK field tells what it holds on SIGUSR1; the terminal writes each byte to a file.
gtk_target="$build/tests/desktop/input_target"
if [ -x "$gtk_target" ]; then
  received="$scratch/received"
  "$gtk_target" "$received" &
  target_pid=$!
  started+=("$target_pid")
  wait_for "the target window" test -e "$received.ready"
  xdotool windowactivate --sync "$(xdotool search --onlyvisible --name '^input-target$' | head -1)"
  holds() { kill -USR1 "$target_pid" && grep -qF "$1" "$received"; }
else
  start_target
  holds() { grep -qF "$1" "$received"; }
fi

# Left of the centred palette, so that the screenshot shows what arrives.
target="$(active_window)"
xdotool windowsize --sync "$target" 420 300 windowmove --sync "$target" 20 60

start_tray
start_tastova
eval "$(xdotool getwindowgeometry --shell "$target" | sed 's/^/TARGET_/')"
eval "$(xdotool getwindowgeometry --shell "$panel" | sed 's/^/PANEL_/')"
[ $((TARGET_X + TARGET_WIDTH)) -lt "$PANEL_X" ] || fail "the palette covers the target"
wait_for "the page" page_drawn
echo "demo: the palette is up; clicking its first entry"
click_panel "${first_entry[@]}"
wait_for "the click's text in the target" holds "„"

kill "$tastova_pid"; wait "$tastova_pid" 2>/dev/null || true
typed="ə ʃ ŋ ː „Grüße“ – … 😀"
echo "demo: starting again with --type \"$typed\""
start_tastova --type "$typed"
wait_for "the typed text in the target" holds "😀"

echo "demo: the target received: $(cat "$received")"
screenshot="$build/demo.png"
import -window root "$screenshot"
echo "demo: screenshot saved to $screenshot"
