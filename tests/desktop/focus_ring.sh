# The focus ring under real keys in the real web view: the arrows move a visible ring from
# entry to entry, and Up from the top row hands the focus back to the search field. Keys sent
# by script show the ring in any case; typed ones showed none.
source "$(dirname "$0")/session.sh"

# Points on the top edges of the rings around the first two entries, 2 px above each tile.
first_ring=(30 66)
second_ring=(80 66)

start_target
start_tastova
focus_search
wait_for "the page" page_drawn
# Keys go to the field once it shows the focus in its accent border.
wait_for "the search field to show the focus" accented "${field_border[@]}"
accented "${first_ring[@]}" && fail "a focus ring before any entry has the focus"

xdotool key Down
wait_for "the focus ring on the first entry" accented "${first_ring[@]}"
xdotool key Right
wait_for "the focus ring on the second entry" accented "${second_ring[@]}"
accented "${first_ring[@]}" && fail "the first entry kept its ring"
xdotool key Left
wait_for "the focus ring back on the first entry" accented "${first_ring[@]}"
accented "${second_ring[@]}" && fail "the second entry kept its ring"
xdotool key Up
wait_for "the search field to take the focus back" accented "${field_border[@]}"
wait_for "the ring to leave the entries" not accented "${first_ring[@]}"
echo "focus_ring: passed"
