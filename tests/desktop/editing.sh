# The main menu's edit shortcuts (Control+Z, X, C, V, A) edit the page's search field.
source "$(dirname "$0")/session.sh"

clipboard_is() { [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$1" ]; }
# Selects the whole field and copies it, so the clipboard shows what the field holds.
field_holds() {
  xdotool key ctrl+a ctrl+c
  clipboard_is "$1"
}
# Replaces the whole field by typing, until the field has taken the keyboard.
typed_into_field() {
  xdotool key ctrl+a
  xdotool type "$1"
  field_holds "$1"
}

start_tastova
focus_search
wait_for "typing, select all and copy" typed_into_field schwa

# Typing replaces the selection; the cut then takes the new text out of the field.
xdotool type ab
xdotool key ctrl+a ctrl+x
wait_for "the cut text on the clipboard" clipboard_is ab
xdotool key End ctrl+v
wait_for "the paste into the emptied field" field_holds ab
xdotool key End ctrl+v
wait_for "a second paste" field_holds abab
xdotool key ctrl+z
wait_for "undo of the second paste" field_holds ab
echo "editing: passed"
