# Launching the program again while it runs brings its palette back: the second process hands
# over, says which program runs, and exits, and one process stays. That holds for any copy of
# it on the same display, and without a runtime folder when another user took our name in the
# temporary folder.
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

# A copy elsewhere and an executable outside a bundle hand over to the one running.
mkdir -p "$HOME/Applications" "$scratch/plain"
cp -a "$TASTOVA_BUNDLE" "$HOME/Applications/Tastova.app"
cp "$tastova" "$scratch/plain/Tastova"
running="$(readlink -f "$tastova")"
for copy in "$HOME/Applications/Tastova.app/Contents/MacOS/Tastova" "$scratch/plain/Tastova"; do
  timeout 30 "$copy" 2>"$scratch/said" || fail "the launch of $copy exited with $?"
  grep -qF "Tastova: handed over to the running instance, $running (process $tastova_pid)" \
    "$scratch/said" || fail "the launch of $copy said: $(cat "$scratch/said")"
  [ "$(palettes)" = 1 ] || fail "the launch of $copy made a palette of its own"
  [ "$(instances_of "$copy")" = 0 ] || fail "$copy runs beside the first"
done

# Without a runtime folder the socket goes into the temporary folder; where another user holds
# our name there, into our own place, the same for every launch, so that launches still join
# and none leaves a folder behind.
kill "$tastova_pid"
wait "$tastova_pid" 2>/dev/null || true
wait_for "the palette to go" panel_hidden
shared="$scratch/shared-tmp"
mkdir -m 1777 "$shared"
mkdir "$shared/tastova-$(id -u)"
chown nobody "$shared/tastova-$(id -u)"
export TMPDIR="$shared"
unset XDG_RUNTIME_DIR
start_tastova
for launch in 1 2; do
  timeout 30 "$tastova" || fail "launch $launch without a runtime folder exited with $?"
  timeout 30 "$tastova" --toggle || fail "the toggle $launch without a runtime folder exited with $?"
  [ "$(instances_of "$tastova")" = 1 ] || fail "$(instances_of "$tastova") instances run without a runtime folder"
done
[ "$(ls "$shared")" = "tastova-$(id -u)" ] || fail "launches left $(ls "$shared")"
[ -S "$XDG_CACHE_HOME/tastova/tmp/$(cd "$XDG_CACHE_HOME/tastova/tmp" && ls | grep '\.sock$')" ] ||
  fail "the socket is not in our own place"
echo "reopen: passed"
