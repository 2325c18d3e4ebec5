# The palette comes back where the user left it, at the size the user gave it.
source "$(dirname "$0")/session.sh"

frame() { xdotool getwindowgeometry --shell "$panel" | grep -E '^(X|Y|WIDTH|HEIGHT)=' | tr '\n' ' '; }

start_tastova
# The window shows an icon: the theme's where installed, else the bundle's own picture. grep
# reads the whole listing: quitting at the first match would end xprop by SIGPIPE, a failure
# under pipefail.
xprop -id "$panel" _NET_WM_ICON | grep -F 'Icon (128 x 128)' >/dev/null || fail "the window lacks the application's icon"
eval "$(xdotool getwindowgeometry --shell "$panel")"
[ "$WIDTH" = 360 ] && [ "$HEIGHT" = 620 ] || fail "first launch size ${WIDTH}x$HEIGHT, not 360x620"
screen_width="$(xdpyinfo | sed -n 's/ *dimensions: *\([0-9]*\)x.*/\1/p')"
[ $((X + WIDTH / 2)) -ge $((screen_width / 2 - 20)) ] && [ $((X + WIDTH / 2)) -le $((screen_width / 2 + 20)) ] ||
  fail "first launch not centred: x=$X"

# The minimum size holds.
xdotool windowsize "$panel" 100 100
wait_for "the resize to settle" sh -c "xdotool getwindowgeometry --shell $panel | grep -q '^WIDTH=280'"

xdotool windowmove "$panel" 100 80 windowsize "$panel" 400 500
wait_for "the new size" sh -c "xdotool getwindowgeometry --shell $panel | grep -q '^WIDTH=400'"
moved="$(frame)"
# The frame is saved in the user defaults once the move has settled. Only the file itself
# counts: the temporary one beside it is still being synced and would die with the process.
wait_for "the frame to be saved" grep -qs '400 500' "$XDG_CONFIG_HOME/tastova/defaults.json"

kill "$tastova_pid"; wait "$tastova_pid" 2>/dev/null || true
start_tastova
[ "$(frame)" = "$moved" ] || fail "restored frame $(frame), expected $moved"
echo "frame: passed"
