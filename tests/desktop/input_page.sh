# The real page in the real palette types into a real GTK text field: a click on an entry
# (with the caret moved back), a wrap of the selected word with the clipboard's several
# targets restored byte for byte, and the clipboard fallback with the page's notice when the
# target's window is gone and when there is no target.
source "$(dirname "$0")/session.sh"
# On failure a screenshot shows what the page and the field looked like.
trap 'status=$?; [ "$status" = 0 ] || import -window root /tmp/input-page-failure.png || true; finish' EXIT
: "${INPUT_TARGET:?the GTK target field}" "${INPUT_OWNER:?the clipboard owner}"


# Narrows the page to the entries matching a search (the page may still be loading).
search() {
  focus_search
  xdotool key --clearmodifiers ctrl+a
  # The page filters its entries as each key arrives: once the field shows the whole query,
  # the first entry is the query's (a click before that hit whatever stood there).
  field_after "the search for $1" "$1" -- xdotool type --delay 20 "$1"
}
choose() {
  search "$1"
  click_panel "${first_entry[@]}"
}

"$INPUT_TARGET" "$field" &
field_pid=$!
started+=("$field_pid")
wait_for "the field to be mapped" test -e "$field.ready"
# Active and holding the keyboard, or keys typed next would go elsewhere.
field_active() {
  [ "$(xdotool getactivewindow getwindowpid 2>/dev/null)" = "$field_pid" ] &&
    [ "$(xdotool getwindowfocus getwindowpid 2>/dev/null)" = "$field_pid" ]
}
wait_for "the field to be active" field_active
# Back into the field, as the user would: a click at its left edge, beside the palette.
clicked_into_field() {
  xdotool mousemove --window "$(xdotool search --onlyvisible --pid "$field_pid" | head -1)" 20 200 click 1
  sleep 0.2 # the poll's pace: the window manager answers the click
  field_active
}
start_tastova

# A pair typed around the caret: what the user types next lands between its halves. Its whole
# name: "Paar" alone is an emoji's name, which comes first. Queries spell umlauts in ASCII:
# xdotool types other characters on a key it rebinds, which a busy page may read too late.
choose "Anfuehrungszeichen, Paar"
wait_for "the pair in the field" field_holds "„“"
wait_for "the field to be active again" field_active
xdotool type "x"
wait_for "the caret between the halves" field_holds "„x“"

# Wrap the selected word; the clipboard holds text and HTML from another application before.
search "eckige Klammern"
kill -USR2 "$field_pid"
wait_for "the field to be active for the selection" clicked_into_field
xdotool type "Wort"
xdotool key ctrl+shift+Left # selected after the search: selecting there takes PRIMARY away
printf '<i>vorher</i>' >"$scratch/html"
printf 'vorher' >"$scratch/text"
"$INPUT_OWNER" "text/html=$scratch/html" "UTF8_STRING=$scratch/text" >"$scratch/owner" &
started+=($!)
wait_for "the other owner" grep -q owning "$scratch/owner"
click_panel "${first_entry[@]}"
wait_for "the wrapped word" field_holds "[Wort]"
restored() { cmp -s <(xclip -selection clipboard -o -t "$1") "$2"; }
# Read at each poll: the clipboard changes while the wait runs.
clipboard_holds() { [ "$(xclip -selection clipboard -o 2>/dev/null)" = "$1" ]; }
wait_for "the clipboard's HTML restored" restored text/html "$scratch/html"
wait_for "the clipboard's text restored" restored UTF8_STRING "$scratch/text"

# The target lives on without its window: nothing is typed into the void, the text goes to
# the clipboard and the page's notice says so (read as assistive technology reads it).
search "Schwa"
rm -f "$field.cleared"
kill -USR2 "$field_pid"
wait_for "the field emptied" test -e "$field.cleared"
wait_for "the field to be active before it goes" clicked_into_field
xdotool windowunmap "$(xdotool search --onlyvisible --pid "$field_pid" | head -1)"
page_reader page_notice.py "$tastova_pid" 30 \
  "Kein Zielprogramm, kopiert – mit Strg+V einfügen, im Terminal mit Strg+Umschalt+V:" "ə"
click_panel "${first_entry[@]}"
wait "$reader" || fail "no notice in the page"
wait_for "the text on the clipboard" clipboard_holds "ə"
field_holds "" || fail "the text went to the field without its window"

# Without a target the text goes to the clipboard.
kill "$field_pid"
wait "$field_pid" 2>/dev/null || true
choose "Anfuehrungszeichen unten"
wait_for "the text on the clipboard" clipboard_holds "„"
echo "input page: passed"
