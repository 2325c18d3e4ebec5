# In a headless sway session (scripts/wlsession.sh): the palette appears without X11 in the
# way, and "--type" types a mixed text exactly into a native Wayland GTK field, from its first
# character on, and into the same field run through Xwayland; the field keeps the focus. The
# palette is a layer surface above the field, no window of sway's, and showing it leaves the
# focus with the field. An entry chosen in the page types a pair with the caret moved back
# between its halves while the field keeps the focus; the page's search field takes the
# keyboard while it is used and gives it back to the field; "--toggle" hides and shows the
# palette, and a second launch shows it.
source "$(dirname "$0")/session.sh"
: "${INPUT_TARGET:?the GTK target field}"
source "$(dirname "$0")/wayland_sway_windows.sh"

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

start_field wayland
"$tastova" &
tastova_pid=$!
started+=("$tastova_pid")
wait_for "the palette" shown "$tastova_pid"
search_field_shows 30 "" || fail "the page did not load"
wait_for "the palette drawn above the field" palette_drawn
focused "$field_pid" || fail "showing the palette took the focus from the field"
toplevel "$tastova_pid" && fail "the palette is a window of sway's tree"
press "Anführungszeichen, Paar"
wait_for "the pair in the field" field_holds "„“"
press "Schwa"
wait_for "the entry between the halves" field_holds "„ə“"
focused "$field_pid" || fail "the field lost the focus"

# The search field gets the keyboard while it has the page's focus. An entry found there is
# typed into the field, which has the keyboard again; so has it after the second Escape.
search_field_shows 30 "" --focus || fail "the search field took no focus"
wait_for "the palette to take the keyboard" not focused "$field_pid"
field_after "the search field got no keys" Schwa -- wtype Schwa
press "Schwa"
wait_for "the found entry in the field" field_holds "„əə“"
wait_for "the keyboard back with the field after the entry" focused "$field_pid"
wtype "x"
wait_for "a key typed into the field" field_holds "„əəx“"
search_field_shows 30 "Schwa" --focus || fail "the search field took no focus again"
wait_for "the palette to take the keyboard again" not focused "$field_pid"
field_after "the search field got no keys again" Schwau -- wtype u
field_after "Escape did not clear the search" "" -- wtype -k Escape -k Escape
wait_for "the keyboard back with the field after Escape" focused "$field_pid"
wtype "y"
wait_for "a key typed into the field" field_holds "„əəxy“"

# The compositor's key binding runs "--toggle": the running palette hides and shows, and a
# second launch shows it too; the field keeps the focus and stays the target.
"$tastova" --toggle
wait_for "the palette hidden" hidden "$tastova_pid"
wait_for "the field uncovered" palette_drawn --not
"$tastova" --toggle
wait_for "the palette shown again" shown "$tastova_pid"
wait_for "the palette drawn again" palette_drawn
focused "$field_pid" || fail "showing the palette again took the focus from the field"
"$tastova" --toggle
wait_for "the palette hidden again" hidden "$tastova_pid"
"$tastova"
wait_for "the palette shown by a second launch" shown "$tastova_pid"
wait_for "the palette drawn after a second launch" palette_drawn
focused "$field_pid" || fail "a second launch took the focus from the field"
press "Schwa"
wait_for "an entry typed after the palette came back" field_holds "„əəxyə“"
echo "wayland sway: passed"
