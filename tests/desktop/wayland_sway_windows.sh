# Shared steps of the sway tests: windows as sway's tree shows them, the palette as a layer
# surface, the GTK target field, and entries pressed in the page.

# What sway's tree says about the windows of a process: "focused visible" as 0 or 1 each.
window_of() {
  swaymsg -t get_tree | /usr/bin/python3 -c '
import json, sys
def nodes(node):
    yield node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from nodes(child)
for node in nodes(json.load(sys.stdin)):
    if node.get("pid") == int(sys.argv[1]):
        print(int(node["focused"]), int(node.get("visible", False)))
        break
' "$1"
}
focused() { [ "$(window_of "$1" | cut -d' ' -f1)" = 1 ]; }
toplevel() { [ -n "$(window_of "$1")" ]; }

# The palette is a layer surface, in no window of sway's tree: shown as assistive technology
# sees it, and drawn by the compositor above the white target field where its frame lies (at
# first centred on the 1280×800 output: 360×620 at 460,90).
palette_area=(460 90 360 620)
shown() { /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/page_shown.py" "$1"; }
hidden() { ! shown "$1"; }
palette_drawn() { /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/screen_covered.py" "${palette_area[@]}" "$@"; }

start_field() {
  rm -f "$field.ready"
  GDK_BACKEND="$1" "$INPUT_TARGET" "$field" &
  field_pid=$!
  started+=("$field_pid")
  wait_for "the $1 field to be mapped" test -e "$field.ready"
  wait_for "the $1 field to have the focus" focused "$field_pid"
}

# Entries pressed in the page as assistive technology presses them: sway's headless session
# has no pointer to click with.
press() { /usr/bin/python3 "$(dirname "$0")/page_press.py" "$tastova_pid" 30 "$1" || fail "no entry $1"; }

# Waits while a long text arrives in a file: until `arrived` holds, failing once one of the
# processes ("pid:name" each) is gone or the file has not grown for 20 s.
await_text() {
  local file="$1" arrived="$2" held=-1 still=0 now process
  shift 2
  until $arrived; do
    for process in "$@"; do
      kill -0 "${process%%:*}" 2>/dev/null ||
        fail "${process#*:} is gone, with $(wc -m <"$file") of 20000 characters there"
    done
    now="$(wc -c <"$file")"
    if [ "$now" = "$held" ]; then still=$((still + 1)); else still=0; fi
    [ "$still" -lt 40 ] || fail "the text stalled with $(wc -m <"$file") of 20000 characters"
    held="$now"
    sleep 0.5
  done
}
