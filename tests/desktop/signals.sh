# A kill while the palette types leaves the keyboard map as it was: the spare key codes bound
# for characters off the layout get their empty mapping back before the process ends, and what
# was not typed yet is on the clipboard, pasteable after the end, and said on standard error.
# A kill while a modal dialog waits for an answer still ends the process.
source "$(dirname "$0")/session.sh"

start_target
map_before="$scratch/map-before"
xmodmap -pke >"$map_before"
map_is() { [ "$(xmodmap -pke)" = "$(cat "$1")" ]; }
# Nearly every other character off the layout; the terminal cannot confirm it read its keys,
# so the codes stay bound for a few seconds after the typing.
heavy_text="$(python3 -c 'print(("aə„b“c→d∞eżf😀g" * 1500)[:20000], end="")')"
clipboard_holds_a_rest() {
  local rest
  rest="$(xclip -o -selection clipboard 2>/dev/null)" || return 1
  [ -n "$rest" ] && [[ "$heavy_text" == *"$rest" ]]
}

for signal in TERM INT HUP; do
  : >"$received"
  printf vorher | xclip -selection clipboard
  "$tastova" --type "$heavy_text" 2>"$scratch/stderr" &
  tastova_pid=$!
  started+=("$tastova_pid")
  wait_for "spare codes bound for the text" not map_is "$map_before"
  kill -s "$signal" "$tastova_pid"
  status=0
  wait "$tastova_pid" || status=$?
  map_is "$map_before" || fail "SIG$signal left spare codes bound: $(diff "$map_before" <(xmodmap -pke) | head -5)"
  [ "$status" = 0 ] || fail "SIG$signal ended the process with status $status"
  wait_for "the untyped rest on the clipboard after SIG$signal" clipboard_holds_a_rest
  grep -q "Nicht alles getippt, der Rest ist kopiert" "$scratch/stderr" ||
    fail "SIG$signal: standard error does not say the rest was copied: $(tail -3 "$scratch/stderr")"
done

# A kill while an alert waits for its answer ends the process all the same, and takes no answer:
# a bundle in the Downloads folder offers to move itself first.
mkdir -p "$HOME/Downloads"
cp -a "$TASTOVA_BUNDLE" "$HOME/Downloads/Tastova.app"
"$HOME/Downloads/Tastova.app/Contents/MacOS/Tastova" &
offering=$!
started+=("$offering")
wait_for "the offer to move" tastova_window DIALOG
kill -s TERM "$offering"
wait_for "the offering instance to end" not kill -0 "$offering"
status=0
wait "$offering" || status=$?
[ "$status" = 0 ] || fail "SIGTERM during the offer ended the process with status $status"
[ ! -e "$HOME/Applications/Tastova.app" ] || fail "the kill answered the offer"
echo "signals: passed"
