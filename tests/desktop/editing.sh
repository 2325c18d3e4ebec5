# The main menu's edit shortcuts (Control+Z, X, C, V, A) edit the page's search field.
# The menu sends its commands to the page at once, while typed keys reach it one after the
# other: a command overtakes keys still on their way. So each step waits for what the field
# shows as assistive technology reads it, which sends no keys that could still be on their way
# when the next step's command overtakes them.
source "$(dirname "$0")/session.sh"

clipboard_is() { [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$1" ]; }

start_tastova
# A click before the page has loaded leaves the keys without a field.
wait_for "the page" page_drawn
focus_search
wait_for "the search field to show the focus" accented "${field_border[@]}"
field_after "the search field never showed the typed text" ab -- xdotool type ab
field_after "the search field after select all" ab --selected -- xdotool key ctrl+a
xdotool key ctrl+c
wait_for "the copied text on the clipboard" clipboard_is ab

# Another owner takes the clipboard, so that only the cut can bring the text back to it.
printf vorher | xclip -selection clipboard
wait_for "the other owner" clipboard_is vorher
field_after "the search field after the cut" "" -- xdotool key ctrl+x
wait_for "the cut text on the clipboard" clipboard_is ab
field_after "the search field after two pastes" abab -- xdotool key ctrl+v ctrl+v
field_after "the search field after the undo of the second paste" ab -- xdotool key ctrl+z
echo "editing: passed"
