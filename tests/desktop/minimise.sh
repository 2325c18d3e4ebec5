# A minimised palette has no taskbar entry to come back from: the hot key and a second launch
# bring it back on screen, and the target stays the active window.
source "$(dirname "$0")/session.sh"

wm_state() { xprop -id "$panel" WM_STATE | sed -n 's/.*window state: //p'; }
minimised() { [ "$(wm_state)" = Iconic ]; }
minimise() {
  xdotool windowminimize "$panel"
  wait_for "the palette to be minimised" minimised
}

start_target
start_tastova

minimise
xdotool key ctrl+alt+i
wait_for "the hot key to bring the minimised palette back" panel_window
[ "$(wm_state)" = Normal ] || fail "the hot key left the palette $(wm_state)"
[ "$(panel_window)" = "$panel" ] || fail "a new window came back instead of the palette"
xdotool key ctrl+alt+i
wait_for "the hot key to hide the palette again" panel_hidden

xdotool key ctrl+alt+i
wait_for "the palette to show" panel_window
minimise
timeout 30 "$tastova" || fail "the second launch exited with $?"
wait_for "a second launch to bring the minimised palette back" panel_window
[ "$(wm_state)" = Normal ] || fail "the second launch left the palette $(wm_state)"
is_active "$target_window" || fail "bringing the palette back changed the active window"
echo "minimise: passed"
