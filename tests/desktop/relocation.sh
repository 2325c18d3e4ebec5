# Started from a Downloads folder, the application offers to move itself into ~/Applications,
# naming both places:
# "Nicht jetzt" lets it start where it is and changes nothing; "Verschieben und starten" moves
# it, starts the copy without asking again, and the desktop's menu lists the copy.
source "$(dirname "$0")/session.sh"

mkdir -p "$HOME/Downloads"
cp -a "$TASTOVA_BUNDLE" "$HOME/Downloads/Tastova.app"
# The move asks every instance of the user with the bundle's identifier to quit: one of its own
# spares the other tests running at the same time.
identifier=org.tastova.RelocationTest
sed -i "s/<string>org\.tastova\.Tastova</<string>$identifier</" "$HOME/Downloads/Tastova.app/Contents/Info.plist"
downloaded="$HOME/Downloads/Tastova.app/Contents/MacOS/Tastova"
moved="$HOME/Applications/Tastova.app/Contents/MacOS/Tastova"
launcher="$XDG_DATA_HOME/applications/$identifier.desktop"

dialog_window() { tastova_window DIALOG; }
# The palette of a process running `program`.
palette_of() {
  local pid
  panel="$(panel_window)" && pid="$(xdotool getwindowpid "$panel")" &&
    [ "$(readlink -f "/proc/$pid/exe")" = "$1" ] && echo "$pid"
}
offer() {
  "$downloaded" &
  offering=$!
  started+=("$offering")
  wait_for "the relocation dialog" dialog_window
  panel_window >/dev/null && fail "the palette appeared before the answer"
  wait_for "the dialog to have the focus" named_window_active dialog_window
}

offer
# It names the place it found and the one it moves to, as this desktop calls them.
said="$(/usr/bin/python3 "$(dirname "$0")/dialog_text.py" "$offering")"
for line in "Tastova in „~/Applications“ verschieben?" \
  "Die App läuft gerade aus dem Download-Ordner. Damit Tastenkürzel, Bedienungshilfen und „Bei Anmeldung starten“ zuverlässig funktionieren, sollte sie in „~/Applications“ liegen." \
  "Verschieben und starten" "Nicht jetzt"; do
  grep -qxF "$line" <<<"$said" || fail "the dialog does not say: $line; it says: $said"
done
# The first button is the default; Tab moves to "Nicht jetzt".
xdotool key Tab Return
wait_for "the palette after the refusal" palette_of "$downloaded"
[ ! -e "$HOME/Applications/Tastova.app" ] || fail "the refusal made a copy in ~/Applications"
[ ! -e "$launcher" ] || fail "the refusal wrote a launcher entry"
kill "$offering"
wait "$offering" 2>/dev/null || true

offer
xdotool key Return
wait_for "the palette of the moved copy" palette_of "$moved"
started+=("$(palette_of "$moved")")
wait_for "the instance that offered the move to quit" not kill -0 "$offering"
dialog_window >/dev/null && fail "the moved copy offered to move again"
[ -x "$downloaded" ] || fail "the downloaded bundle is gone"
desktop-file-validate "$launcher" || fail "the launcher entry does not validate"

# The desktop finds the copy by its entry, as a menu does, and starts it from there.
kill "$(palette_of "$moved")"
wait_for "the moved copy to quit" panel_hidden
gtk-launch "$identifier"
wait_for "the palette started through the launcher entry" palette_of "$moved"
started+=("$(palette_of "$moved")")
echo "relocation: passed"
