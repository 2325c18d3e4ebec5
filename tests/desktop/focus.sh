# A click on an entry leaves the focus with the target; a click into the search field gives
# the palette the keyboard, so that typing searches.
source "$(dirname "$0")/session.sh"

start_target
start_tastova

# The first entry is the German opening quotation mark; the page may still be loading.
entry_typed() {
  click_panel "${first_entry[@]}"
  sleep 0.2 # the poll's pace: typing follows the click by 0.06 s
  grep -qF „ "$received"
}
wait_for "the entry's text in the target" entry_typed
is_active "$target_window" || fail "a click on an entry took the focus"

focus_search
echo "focus: passed"
