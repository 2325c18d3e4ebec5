# Launching the bundle again while it runs brings its palette back: the second process hands
# over and exits, and one process stays. A copy at another path is an instance of its own.
source "$(dirname "$0")/session.sh"

# The processes of this X session running this executable, by their /proc link (other
# sessions' tests may run the same bundle at the same time).
instances_of() {
  local pid count=0 executable
  executable="$(readlink -f "$1")"
  for pid in $(pgrep -x Tastova); do
    [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$executable" ] || continue
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -xF "DISPLAY=$DISPLAY" >/dev/null || continue
    count=$((count + 1))
  done
  echo "$count"
}
palettes() { xdotool search --onlyvisible --name '^Tastova$' 2>/dev/null | wc -l; }

start_target
start_tastova
xdotool key ctrl+alt+i
wait_for "the palette to hide" panel_hidden

# Hidden and visible alike, a launch hands over, exits with success and leaves one palette.
for state in hidden visible; do
  timeout 30 "$tastova" || fail "the launch with the palette $state exited with $?"
  wait_for "the palette to be visible after the launch with it $state" panel_window
  [ "$(panel_window)" = "$panel" ] || fail "a new palette appeared instead of the first one's"
  [ "$(instances_of "$tastova")" = 1 ] || fail "$(instances_of "$tastova") instances run"
  [ "$(palettes)" = 1 ] || fail "the launch with the palette $state made a window"
done
is_active "$target_window" || fail "reopening changed the active window"

# A crash leaves the socket file behind; the next launch takes its place and answers in turn.
kill -KILL "$tastova_pid"
wait "$tastova_pid" 2>/dev/null || true
start_tastova
timeout 30 "$tastova" || fail "the launch after a crash exited with $?"
[ "$(instances_of "$tastova")" = 1 ] || fail "$(instances_of "$tastova") instances run after a crash"

# A copy elsewhere runs beside the first.
mkdir -p "$HOME/Applications"
cp -a "$TASTOVA_BUNDLE" "$HOME/Applications/Tastova.app"
copy="$HOME/Applications/Tastova.app/Contents/MacOS/Tastova"
"$copy" &
started+=($!)
two_palettes() { [ "$(palettes)" = 2 ]; }
wait_for "the copy's palette" two_palettes
[ "$(instances_of "$copy")" = 1 ] || fail "the copy does not run on its own"

# Executables outside a bundle are instances of their own paths, not of one shared bundle.
for count in 3 4; do
  plain="$scratch/plain$count/Tastova"
  mkdir -p "$(dirname "$plain")"
  cp "$tastova" "$plain"
  "$plain" &
  started+=($!)
  palettes_are() { [ "$(palettes)" = "$1" ]; }
  wait_for "the palette of the plain executable $plain" palettes_are "$count"
  [ "$(instances_of "$plain")" = 1 ] || fail "the plain executable $plain does not run on its own"
done
echo "reopen: passed"
