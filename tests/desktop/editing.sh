# The main menu's edit shortcuts (Control+Z, X, C, V, A) edit the page's search field.
# The menu sends its commands to the page at once, while typed keys reach it one after the
# other: a command can overtake keys still on their way. So nothing here relies on a command
# landing after keys typed just before it; each step waits for what the field shows.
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
wait_for "typing, select all and copy" typed_into_field ab

# Another owner takes the clipboard, so that only the cut can bring the text back to it.
printf vorher | xclip -selection clipboard
wait_for "the other owner" clipboard_is vorher
xdotool key ctrl+x
wait_for "the cut text on the clipboard" clipboard_is ab
# Pastes append at the caret; had the cut left the selected text, End would let it show.
xdotool key End ctrl+v ctrl+v
wait_for "two pastes into the emptied field" field_holds abab
xdotool key ctrl+z
wait_for "undo of the second paste" field_holds ab
echo "editing: passed"
