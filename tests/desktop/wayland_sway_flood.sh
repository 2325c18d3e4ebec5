# In a headless sway session (scripts/wlsession.sh): "--type" of 20 000 characters arrives
# whole in a native Wayland GTK field. sway writes the keys it forwards into the field's
# socket without waiting for the field to read them, and drops the field once that is full.
source "$(dirname "$0")/session.sh"
: "${INPUT_TARGET:?the GTK target field}"
source "$(dirname "$0")/wayland_sway_windows.sh"

# Lines of German text with umlauts, IPA and typographic quotes, which take more than one
# keymap; the line breaks keep the field's layout work per key short.
text="$(/usr/bin/python3 -c '
line = "Äpfel und Grüße, ə ʃ ŋ „Zitat“ ‚halb‘ für Straßen %05d\n"
text = "".join(line % n for n in range(1000))
print(text[:20000], end="")')"
[ "${#text}" = 20000 ] || fail "the text has ${#text} characters"

start_field wayland
"$tastova" --type "$text" &
tastova_pid=$!
started+=("$tastova_pid")

# The field takes the text as fast as it can; the test fails once the compositor has dropped
# the field or it has taken nothing for 20 s.
whole_in_field() { field_holds "$text"; }
await_text "$field" whole_in_field "$field_pid:the field"
echo "wayland sway flood: passed"
