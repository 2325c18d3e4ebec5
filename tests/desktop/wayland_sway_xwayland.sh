# In a headless sway session with Xwayland (scripts/wlsession.sh): "--type" of 20 000
# characters, with more distinct ones than one keymap of the virtual keyboard holds, arrives
# whole in an xterm under Xwayland. sway forwards our keys to Xwayland as fast as we send them
# and drops Xwayland once its socket is full, every X client with it.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/wayland_sway_windows.sh"
: "${DISPLAY:?Xwayland}"

# 400 distinct characters (Cyrillic, Greek, IPA, CJK, arrows, mathematical symbols, among them
# those whose legacy keysyms X clients misread), over and over, 60 to a line.
text="$(/usr/bin/python3 -c '
ranges = [(0x430, 0x450), (0x410, 0x430), (0x3b1, 0x3ca), (0x391, 0x3aa), (0x250, 0x2b0),
          (0x4e00, 0x4e60), (0x2190, 0x21d8), (0x2200, 0x2270)]
distinct = [chr(c) for first, end in ranges for c in range(first, end) if c != 0x3a2][:400]
assert len(set(distinct)) == 400
chars = distinct * 60
text = "\n".join("".join(chars[i:i + 60]) for i in range(0, len(chars), 60))
print(text[:20000], end="")')"
[ "${#text}" = 20000 ] || fail "the text has ${#text} characters"

received="$scratch/received"
: >"$received"
xterm -u8 -e sh -c "stty -icanon -echo; : >$received.ready; exec cat >$received" &
xterm_pid=$!
started+=("$xterm_pid")
wait_for "xterm to read" test -e "$received.ready"
wait_for "xterm to have the focus" focused "$xterm_pid"
# The session's own compositor, whose socket names it, and its Xwayland.
sway_pid="$(basename "$SWAYSOCK" .sock)"
sway_pid="${sway_pid##*.}"
xwayland_pid="$(pgrep -f "^Xwayland $DISPLAY " || true)"
[ -n "$xwayland_pid" ] || fail "no Xwayland for $DISPLAY"

"$tastova" --type "$text" &
tastova_pid=$!
started+=("$tastova_pid")
whole_in_xterm() { [ "$(cat "$received")" = "$text" ]; }
await_text "$received" whole_in_xterm "$sway_pid:sway" "$xwayland_pid:Xwayland" "$xterm_pid:xterm" \
  "$tastova_pid:Tastova"
echo "wayland sway xwayland: passed"
