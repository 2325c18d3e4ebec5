# In a headless sway session (scripts/wlsession.sh): the palette appears without X11 in the
# way, and "--type" types a mixed text exactly into a native Wayland GTK field, from its first
# character on, and into the same field run through Xwayland; the field keeps the focus. An
# entry chosen in the page types a pair with the caret moved back between its halves, and
# "--toggle" hides and shows the palette.
source "$(dirname "$0")/session.sh"
: "${INPUT_TARGET:?the GTK target field}"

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
shown() { [ "$(window_of "$1" | cut -d' ' -f2)" = 1 ]; }
focused() { [ "$(window_of "$1" | cut -d' ' -f1)" = 1 ]; }

start_field() {
  rm -f "$field.ready"
  GDK_BACKEND="$1" "$INPUT_TARGET" "$field" &
  field_pid=$!
  started+=("$field_pid")
  wait_for "the $1 field to be mapped" test -e "$field.ready"
  wait_for "the $1 field to have the focus" focused "$field_pid"
}
type_into_field() {
  "$tastova" --type "$text" &
  tastova_pid=$!
  started+=("$tastova_pid")
  wait_for "the palette" shown "$tastova_pid"
  wait_for "the typed text in the $1 field" field_holds "$text"
  focused "$field_pid" || fail "typing left the $1 field without the focus"
  kill "$tastova_pid" "$field_pid"
  wait "$tastova_pid" "$field_pid" 2>/dev/null || true
}

# Umlauts, IPA, typographic quotes, emoji (one a flag of two characters) and combining marks;
# "Ä" first, as the character a fresh keymap would lose.
text="$(printf 'Äpfel, Grüße ə ʃ ŋ „Zitat“ ‚halb‘ 😀 🇩🇪 e\xcc\x81 a\xcc\x88 ÄBC xyz')"

start_field wayland
type_into_field wayland
start_field x11
type_into_field x11

# Entries pressed in the page as assistive technology presses them: sway's headless session
# has no pointer to click with.
press() { /usr/bin/python3 "$(dirname "$0")/page_press.py" "$tastova_pid" 30 "$1" || fail "no entry $1"; }
start_field wayland
"$tastova" &
tastova_pid=$!
started+=("$tastova_pid")
wait_for "the palette" shown "$tastova_pid"
press "Anführungszeichen, Paar"
wait_for "the pair in the field" field_holds "„“"
press "Schwa"
wait_for "the entry between the halves" field_holds "„ə“"
focused "$field_pid" || fail "the field lost the focus"

# The compositor's key binding runs "--toggle": the running palette hides and shows.
hidden() { ! shown "$1"; }
"$tastova" --toggle
wait_for "the palette hidden" hidden "$tastova_pid"
"$tastova" --toggle
wait_for "the palette shown again" shown "$tastova_pid"
echo "wayland sway: passed"
