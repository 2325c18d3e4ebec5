# In a headless sway session: a pair chosen in the page for a terminal, native (foot) or under
# Xwayland (xterm), types its opening half, the next click the closing one, and no copy
# keystroke reaches the program running in it (Control+C would end it).
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/wayland_sway_windows.sh"

received="$scratch/received"
"$tastova" &
tastova_pid=$!
started+=("$tastova_pid")
wait_for "the palette" shown "$tastova_pid"

# A terminal whose program writes what it reads to `received`; Control+C would end it.
start_terminal() {
  rm -f "$received" "$received.ready"
  "$@" sh -c "stty -icanon -echo; : >'$received.ready'; exec cat >'$received'" &
  terminal_pid=$!
  started+=("$terminal_pid")
  wait_for "$1 to read" test -e "$received.ready"
  wait_for "$1 to have the focus" focused "$terminal_pid"
}
holds() { [ "$(cat "$received")" = "$1" ]; }

for terminal in foot "xterm -u8 -e"; do
  start_terminal $terminal
  press "Anführungszeichen"
  wait_for "the opening half in $terminal" holds "„"
  press "Anführungszeichen"
  wait_for "the closing half in $terminal" holds "„“"
  kill -0 "$terminal_pid" 2>/dev/null || fail "the program in $terminal ended"
  kill "$terminal_pid"
done
echo "wayland sway terminal: passed"
