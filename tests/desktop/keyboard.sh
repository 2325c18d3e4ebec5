# The palette's keyboard in the real web view: Escape clears the search and then gives the
# keyboard back to the target, and a search left behind is gone when the palette comes back.
source "$(dirname "$0")/session.sh"

# The entries' first rows, to compare. Filtered, thousands of pixels change; a fading scroll
# bar or a hover shade changes a few.
entries_look() { import -window "$panel" -crop 340x130+8+60 +repage "$1"; }
looks_as() {
  entries_look "$scratch/now.png"
  [ "$(compare -metric AE -fuzz 5% "$1" "$scratch/now.png" null: 2>&1)" -lt 200 ]
}

start_target
start_tastova
focus_search
wait_for "the page" page_drawn
entries_look "$scratch/unsearched.png"
# Keys go to the field once it shows the focus in its accent border.
wait_for "the search field to show the focus" accented "${field_border[@]}"

# Escape clears a query; the next one hands the keyboard back to the target.
xdotool type pfeil
wait_for "the search to filter the entries" not looks_as "$scratch/unsearched.png"
xdotool key Escape
wait_for "Escape to clear the search" looks_as "$scratch/unsearched.png"
is_active "$panel" || fail "the first Escape gave the keyboard away"
xdotool key Escape
wait_for "the keyboard to go back to the target" is_active "$target_window"
xdotool type x
wait_for "the key to reach the target" grep -q x "$received"

# The keyboard goes back to the window that held it last, not to one before: a click elsewhere
# took it from the palette, and the window manager activates the palette on the next click
# before the page asks for the keyboard.
focus_search
other="$scratch/other"
start_terminal other +700+400 "$other"
other_window="$terminal_window"
focus_search
xdotool key Escape
wait_for "the keyboard to go back to the other window" is_active "$other_window"
xdotool type y
wait_for "the key to reach the other window" grep -q y "$other"

# A query left in the field is cleared while the palette is away. The hot key reaches the
# application at once, keys typed before it queue for the page: the whole query first.
focus_search
wait_for "the search field to show the focus" accented "${field_border[@]}"
field_after "the query in the search field" pfeil -- xdotool type pfeil
wait_for "the search to filter the entries" not looks_as "$scratch/unsearched.png"
xdotool key ctrl+alt+i
wait_for "the palette to hide" panel_hidden
xdotool key ctrl+alt+i
wait_for "the palette to show" panel_window
wait_for "the entries unfiltered" looks_as "$scratch/unsearched.png"
echo "keyboard: passed"
