# The palette is on every desktop after every show: hidden and shown again by the hot key it
# stays there, and on another desktop it is in view, so that one press hides it.
source "$(dirname "$0")/session.sh"

on_every_desktop() { xprop -id "$panel" _NET_WM_DESKTOP | grep -q '= 4294967295$'; }
current_desktop_is() { xprop -root _NET_CURRENT_DESKTOP | grep -q "= $1\$"; }

start_target
start_tastova
wait_for "the palette on every desktop" on_every_desktop
for show in 1 2; do
  xdotool key ctrl+alt+i
  wait_for "the palette to hide before show $show" panel_hidden
  xdotool key ctrl+alt+i
  wait_for "show $show of the palette" panel_window
  wait_for "the palette on every desktop after show $show" on_every_desktop
done

wmctrl -s 1
wait_for "the second desktop" current_desktop_is 1
wait_for "the palette in view on the second desktop" panel_window
xdotool key ctrl+alt+i
wait_for "one press to hide the palette on the second desktop" panel_hidden
xdotool key ctrl+alt+i
wait_for "the palette to show on the second desktop" panel_window
on_every_desktop || fail "the palette shown on the second desktop is not on every desktop"
echo "desktops: passed"
