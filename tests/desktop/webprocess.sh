# The page in the application: a right click opens no browser menu, and when the web process
# ends the page comes back by itself with a notice, its open pairs still open.
source "$(dirname "$0")/session.sh"

round_pair=(30 336)
notice=(180 590)
white() { [ "$(panel_pixel "$@")" = "255 255 255" ]; }

start_target
start_tastova
wait_for "the page" page_drawn

# Nothing selected in the target: the wrap types the opening bracket and the pair stays open.
click_panel "${round_pair[@]}"
wait_for "the opening bracket" grep -qF "(" "$received"
wait_for "the pair marked open" accented "${round_pair[@]}"

# A browser menu would take the next click for itself.
xdotool mousemove --window "$panel" 180 200 click 3
click_panel "${first_entry[@]}"
wait_for "the click after a right click to reach the page" grep -qF "„" "$received"

white "${notice[@]}" && fail "a notice before the web process ended"
web_process="$(pgrep -P "$tastova_pid" -x WebKitWebProces)" || fail "no web process of the palette"
# Watched in the page's own tree (AT-SPI) from before the end: the notice lasts five seconds,
# which screenshots of a loaded machine can miss.
page_reader page_notice.py "$tastova_pid" 30 "Palette neu geladen"
kill -KILL "$web_process"
wait "$reader" || fail "no notice about the reloaded page"
wait_for "the pair still marked open after the reload" accented "${round_pair[@]}"
click_panel "${round_pair[@]}"
wait_for "the closing bracket" grep -qF ")" "$received"
echo "webprocess: passed"
