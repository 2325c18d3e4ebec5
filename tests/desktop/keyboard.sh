# The palette's keyboard in the real web view: the focus ring follows the arrows, Escape clears
# the search and then gives the keyboard back to the target, and a search left behind is gone
# when the palette comes back.
source "$(dirname "$0")/session.sh"

# The entries' first rows, to compare.
entries_look() { import -window "$panel" -crop 340x130+8+60 +repage "$1"; }
looks_as() {
  entries_look "$scratch/now.png"
  [ "$(compare -metric AE "$1" "$scratch/now.png" null: 2>&1)" = 0 ]
}

start_target
start_tastova
focus_search
wait_for "the page" page_drawn
entries_look "$scratch/unsearched.png"

# The ring sits just outside the first entry's left edge once Down has moved the focus there.
ring=(6 "${first_entry[1]}")
accented "${ring[@]}" && fail "a focus ring before any entry has the focus"
xdotool key Down
wait_for "the focus ring on the first entry" accented "${ring[@]}"
xdotool key Right
wait_for "the focus ring to leave the first entry" not accented "${ring[@]}"

# Up from the top row returns to the search field; Escape clears a query, the next one hands
# the keyboard back to the target.
xdotool key Left Up
xdotool type pfeil
wait_for "the search to filter the entries" not looks_as "$scratch/unsearched.png"
xdotool key Escape
wait_for "Escape to clear the search" looks_as "$scratch/unsearched.png"
is_active "$panel" || fail "the first Escape gave the keyboard away"
xdotool key Escape
wait_for "the keyboard to go back to the target" is_active "$target_window"
xdotool type x
wait_for "the key to reach the target" grep -q x "$received"

# A query left in the field is cleared while the palette is away.
focus_search
xdotool type pfeil
wait_for "the search to filter the entries" not looks_as "$scratch/unsearched.png"
xdotool key ctrl+alt+i
wait_for "the palette to hide" panel_hidden
xdotool key ctrl+alt+i
wait_for "the palette to show" panel_window
wait_for "the entries unfiltered" looks_as "$scratch/unsearched.png"
echo "keyboard: passed"
