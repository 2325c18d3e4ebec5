# "Bei Anmeldung starten" in the tray menu writes and removes the autostart entry.
source "$(dirname "$0")/session.sh"

entry="$XDG_CONFIG_HOME/autostart/tastova.desktop"

start_tray
start_tastova

choose_login_item
wait_for "the autostart entry" test -f "$entry"
grep -qxF "Exec=\"$tastova\"" "$entry" || fail "unexpected Exec line: $(grep ^Exec "$entry")"
grep -qx 'Type=Application' "$entry" || fail "not an application entry"
# A session's settings list the entry with its icon and what it does.
grep -qx 'Icon=tastova' "$entry" || fail "no icon: $(grep ^Icon "$entry")"
grep -q '^Comment=..' "$entry" || fail "no comment"

choose_login_item
wait_for "the autostart entry to go" test ! -e "$entry"
echo "login: passed"
