# In a headless sway session (scripts/wlsession.sh): "--type" of a text with more distinct
# characters than one keymap of the virtual keyboard holds arrives exactly in the GTK field run
# through Xwayland, whose X client reads its keys in whatever keymap it last fetched, and in
# the native Wayland field.
source "$(dirname "$0")/session.sh"
: "${INPUT_TARGET:?the GTK target field}"
source "$(dirname "$0")/wayland_sway_windows.sh"

# 360 distinct characters (Cyrillic, Greek, IPA, CJK, arrows and other symbols), then 240 of
# them again, typed after the keymap has had to start afresh; a line break after every 40.
text="$(/usr/bin/python3 -c '
ranges = [(0x430, 0x450), (0x410, 0x430), (0x3b1, 0x3ca), (0x391, 0x3aa), (0x250, 0x2b0),
          (0x4e00, 0x4e50), (0x2190, 0x21c0), (0x2200, 0x2230)]
distinct = [chr(c) for first, end in ranges for c in range(first, end) if c != 0x3a2][:360]
assert len(set(distinct)) == 360
chars = distinct + distinct[:240]
print("\n".join("".join(chars[i:i + 40]) for i in range(0, len(chars), 40)), end="")')"

# Waits until the field holds as many characters as the text, which it must then be.
wait_for_text() {
  local deadline=$((SECONDS + 60)) held
  until field_holds "$text"; do
    held="$(wc -m <"$field")"
    [ "$held" -lt "${#text}" ] || fail "the $1 field holds $(wrong) wrong characters: $(cat "$field")"
    [ "$SECONDS" -lt "$deadline" ] || fail "the $1 field holds $held of ${#text} characters: $(cat "$field")"
    sleep 0.05
  done
}
wrong() {
  /usr/bin/python3 -c 'import sys; a, b = sys.argv[1:]; print(sum(x != y for x, y in zip(a, b)) + abs(len(a) - len(b)))' \
    "$text" "$(cat "$field")"
}

for backend in x11 wayland; do
  start_field "$backend"
  "$tastova" --type "$text" &
  tastova_pid=$!
  started+=("$tastova_pid")
  wait_for "the palette" shown "$tastova_pid"
  wait_for_text "$backend"
  kill "$tastova_pid" "$field_pid"
  wait "$tastova_pid" "$field_pid" 2>/dev/null || true
done
echo "wayland sway keysyms: passed"
