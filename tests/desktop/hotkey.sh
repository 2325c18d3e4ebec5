# Control+Alt+I hides and shows the palette; the target stays the active window throughout.
# Closing the palette only hides it.
source "$(dirname "$0")/session.sh"

start_target
start_tastova
is_active "$target_window" || fail "the palette took the focus when it appeared"

xdotool key ctrl+alt+i
wait_for "the palette to hide" panel_hidden
is_active "$target_window" || fail "hiding changed the active window"

xdotool key ctrl+alt+i
wait_for "the palette to show again" panel_window
is_active "$target_window" || fail "showing changed the active window"

# The lock keys do not matter.
xdotool key Num_Lock
xdotool key ctrl+alt+i
wait_for "the palette to hide with Num Lock on" panel_hidden
xdotool key Num_Lock

# Without Alt the key is not taken: the target receives it.
xdotool key ctrl+alt+i
wait_for "the palette to show" panel_window
xdotool key ctrl+i
wait_for "Control+I to reach the target" grep -q $'\t' "$received"
panel_window >/dev/null || fail "Control+I alone toggled the palette"
# The close button only hides the palette; the hot key brings the same window back.
wmctrl -i -c "$panel"
wait_for "the palette to close" panel_hidden
kill -0 "$tastova_pid" || fail "closing the palette ended the application"
xdotool key ctrl+alt+i
wait_for "the closed palette to come back" panel_window
[ "$(panel_window)" = "$panel" ] || fail "a new window came back instead of the palette"
echo "hotkey: passed"
