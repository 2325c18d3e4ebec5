# Started from a Downloads folder, the application offers to move itself; "Nicht jetzt" lets
# it start where it is.
source "$(dirname "$0")/session.sh"

[ ! -e /Applications/Tastova.app ] || { echo "relocation: skipped, /Applications/Tastova.app exists"; exit 0; }
mkdir -p "$HOME/Downloads"
cp -a "$TASTOVA_BUNDLE" "$HOME/Downloads/Tastova.app"
tastova="$HOME/Downloads/Tastova.app/Contents/MacOS/Tastova"

dialog_window() { tastova_window DIALOG; }

"$tastova" &
started+=($!)
wait_for "the relocation dialog" dialog_window
panel_window >/dev/null && fail "the palette appeared before the answer"
dialog="$(dialog_window)"
wait_for "the dialog to have the focus" is_active "$dialog"
# The first button is the default; Tab moves to "Nicht jetzt".
xdotool key Tab Return
wait_for "the palette after the refusal" panel_window
[ ! -e /Applications/Tastova.app ] || fail "the bundle was copied after a refusal"
echo "relocation: passed"
