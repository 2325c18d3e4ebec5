# "Bei Anmeldung starten" in the tray menu writes and removes the autostart entry.
source "$(dirname "$0")/session.sh"

entry="$XDG_CONFIG_HOME/autostart/tastova.desktop"

start_tray
start_tastova
wait_for "the tray icon" xdotool search --onlyvisible --name '^ə$'
icon="$(xdotool search --onlyvisible --name '^ə$' | head -1)"

# Opens the tray menu with a real click and chooses its third row (below a separator).
choose_login_item() {
  xdotool mousemove --window "$icon" 10 10 click 1
  wait_for "the tray menu" tastova_window POPUP_MENU
  xdotool key Down Down Return
}

choose_login_item
wait_for "the autostart entry" test -f "$entry"
grep -qxF "Exec=\"$tastova\"" "$entry" || fail "unexpected Exec line: $(grep ^Exec "$entry")"
grep -qx 'Type=Application' "$entry" || fail "not an application entry"

choose_login_item
wait_for "the autostart entry to go" test ! -e "$entry"
echo "login: passed"
