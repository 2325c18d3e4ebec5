# The main menu's edit shortcuts (Control+Z, X, C, V, A) edit the page's search field.
# The menu sends its commands to the page at once, while typed keys reach it one after the
# other: a command overtakes keys still on their way. So each step waits for what the field
# shows as assistive technology reads it, which sends no keys that could still be on their way
# when the next step's command overtakes them.
source "$(dirname "$0")/session.sh"

clipboard_is() { [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$1" ]; }
search_shows() {
  local what="$1"
  shift
  search_field_shows "${WAIT_SECONDS:-30}" "$@" || fail "the search field after $what"
}

start_tastova
focus_search
# A click before the page has loaded leaves the keys without a field: click and type again
# once the field has had time to show the first try.
for try in 1 2 3; do
  xdotool key ctrl+a
  xdotool type ab
  search_field_shows 10 ab 2>/dev/null && break
  [ "$try" -lt 3 ] || fail "the search field never showed the typed text"
  focus_search
done
xdotool key ctrl+a
search_shows "select all" ab --selected
xdotool key ctrl+c
wait_for "the copied text on the clipboard" clipboard_is ab

# Another owner takes the clipboard, so that only the cut can bring the text back to it.
printf vorher | xclip -selection clipboard
wait_for "the other owner" clipboard_is vorher
xdotool key ctrl+x
wait_for "the cut text on the clipboard" clipboard_is ab
search_shows "the cut" ""
xdotool key ctrl+v ctrl+v
search_shows "two pastes" abab
xdotool key ctrl+z
search_shows "undo of the second paste" ab
echo "editing: passed"
