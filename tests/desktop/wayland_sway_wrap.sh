# In a headless sway session (scripts/wlsession.sh): a pair chosen in the page wraps the word
# selected in a native Wayland GTK field, and the clipboard another application filled with
# several types before holds them again byte for byte; the field keeps the focus throughout.
source "$(dirname "$0")/session.sh"
: "${INPUT_TARGET:?the GTK target field}" "${INPUT_OWNER:?the clipboard owner}"
source "$(dirname "$0")/wayland_sway_windows.sh"

printf 'Grüße\n' >"$scratch/text"
printf '\x00\x01\xff\r\n<b>fett</b>' >"$scratch/binary"
head -c 300000 /dev/urandom >"$scratch/large" # beyond what one pipe buffer holds
# The headless seat has a keyboard only once the palette's virtual keyboard is there, and the
# owner needs the keyboard's serial to fill the clipboard: the palette comes first.
"$tastova" &
tastova_pid=$!
started+=("$tastova_pid")
wait_for "the palette" shown "$tastova_pid"
GDK_BACKEND=wayland "$INPUT_OWNER" "text/plain;charset=utf-8=$scratch/text" \
  "application/x-tastova-test=$scratch/binary" "image/png=$scratch/large" >"$scratch/owner" &
started+=($!)
wait_for "the owner to fill the clipboard" grep -q owning "$scratch/owner"

INPUT_TARGET_SELECTED=Wort start_field wayland
press "Anführungszeichen"
wait_for "the wrapped word in the field" field_holds "„Wort“"
focused "$field_pid" || fail "the wrap took the focus from the field"

[ "$(wl-paste --list-types | sort)" = "$(printf '%s\n' application/x-tastova-test image/png \
  'text/plain;charset=utf-8')" ] || fail "the clipboard's types: $(wl-paste --list-types)"
for each in "text/plain;charset=utf-8=text" "application/x-tastova-test=binary" "image/png=large"; do
  wl-paste --no-newline --type "${each%=*}" >"$scratch/pasted"
  cmp "$scratch/pasted" "$scratch/${each##*=}" || fail "the clipboard's ${each%=*} changed"
done
echo "wayland sway wrap: passed"
