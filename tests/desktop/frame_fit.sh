# A saved frame that no screen can hold comes back as a window on the screen, and its page works.
source "$(dirname "$0")/session.sh"

read -r screen_width screen_height < <(xdpyinfo | sed -n 's/ *dimensions: *\([0-9]*\)x\([0-9]*\) .*/\1 \2/p')
mkdir -p "$XDG_CONFIG_HOME/tastova"
for saved in "0 0 100000 100000" "1e9 1e9 1e9 1e9"; do
  printf '{"NSWindow Frame Tastova": "%s"}\n' "$saved" >"$XDG_CONFIG_HOME/tastova/defaults.json"
  start_tastova 2> >(tee "$scratch/stderr" >&2)
  eval "$(xdotool getwindowgeometry --shell "$panel")"
  [ "$WIDTH" -ge 280 ] && [ "$WIDTH" -le "$screen_width" ] &&
    [ "$HEIGHT" -ge 320 ] && [ "$HEIGHT" -le "$screen_height" ] ||
    fail "saved \"$saved\" gave a ${WIDTH}x$HEIGHT window on a ${screen_width}x$screen_height screen"
  [ "$X" -ge 0 ] && [ "$X" -lt "$screen_width" ] && [ "$Y" -ge 0 ] && [ "$Y" -lt "$screen_height" ] ||
    fail "saved \"$saved\" put the window at $X,$Y, off the screen"
  # The page answers, so its web process lives.
  focus_search
  # The window manager shrinks any window to the screen; the toolkit and the web view
  # complain when they were asked for one larger than any screen.
  ! grep -E 'Gdk-(WARNING|CRITICAL)|Failed to allocate' "$scratch/stderr" ||
    fail "saved \"$saved\" asked for a window no screen can hold"
  kill "$tastova_pid"; wait "$tastova_pid" 2>/dev/null || true
done
echo "frame_fit: passed"
