# In a headless weston session (scripts/wlsession.sh), a compositor without the wlroots
# protocols, with Xwayland or without: the palette appears, and a chosen entry goes to the
# clipboard with the page's notice, whose reason tells the user to paste, instead of being
# typed into the void. A native Wayland client reads it there. With Xwayland, an xterm was the
# active window when the palette came: the palette, an ordinary window here, took the
# activation, and the xterm gets nothing. Standard error holds no warning.
source "$(dirname "$0")/session.sh"

received="$scratch/received"
if [ -n "${DISPLAY:-}" ]; then
  : >"$received"
  xterm -u8 -e sh -c "stty -icanon -echo; : >$received.ready; exec cat >$received" &
  started+=("$!")
  wait_for "xterm to read" test -e "$received.ready"
  xterm_active() { [ "$(active_window)" != 0 ]; }
  wait_for "xterm to be the active window" xterm_active
fi

palette_shown() { /usr/bin/python3 "$(dirname "$0")/page_shown.py" "$1"; }
clipboard_holds() { [ "$(wl-paste --no-newline 2>/dev/null)" = "$1" ]; }

text="ə"
"$tastova" 2>"$scratch/stderr" &
tastova_pid=$!
started+=("$tastova_pid")
wait_for "the palette" palette_shown "$tastova_pid"
page_reader page_notice.py "$tastova_pid" 30 \
  "Tippen hier nicht möglich, kopiert – mit Strg+V einfügen, im Terminal mit Strg+Umschalt+V:" "$text"
/usr/bin/python3 "$(dirname "$0")/page_press.py" "$tastova_pid" 30 "Schwa" || fail "no entry"
wait "$reader" || fail "no notice in the page"
wait_for "the text on the clipboard" clipboard_holds "$text"
[ ! -s "$received" ] || fail "xterm got $(cat "$received") as well"
# A desktop without the layer shell is no fault to warn of.
! grep -E 'WARNING|CRITICAL' "$scratch/stderr" || fail "a warning on standard error"
echo "wayland weston: passed"
