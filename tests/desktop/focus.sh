# A click on an entry leaves the focus with the target; a click into the search field gives
# the palette the keyboard, so that typing searches.
source "$(dirname "$0")/session.sh"

start_target
start_tastova

# The first entry is the German opening quotation mark.
click_panel "${first_entry[@]}"
wait_for "the entry's text in the target" grep -qF "„" "$received"
[ "$(active_window)" = "$target_window" ] || fail "a click on an entry took the focus"

click_panel "${search_field[@]}"
wait_for "the palette to take the keyboard for the search field" test "$(active_window)" = "$panel"
echo "focus: passed"
