# Typing into a native Wayland GTK field in headless sway (inside scripts/wlsession.sh): the
# application's "--type" beside wtype, for each class of text, and the field's own limit: one
# key pressed over and over through the virtual keyboard, which "--type" of a plain text does.
# Prints the time from the field's first change to its last, its ratio to the limit and the
# number of wrong characters. Texts of 10 000 characters and more are typed in lines of 72: the
# field's work per key grows with the length of its paragraph, and 20 000 characters in one
# would take it some twenty minutes. Usage: wayland.sh BENCH_TEXT CHARACTERS…
set -euo pipefail
here="$(dirname "${BASH_SOURCE[0]}")"
source "$here/../tests/desktop/session.sh"
source "$here/../tests/desktop/wayland_sway_windows.sh"
bench_text="$1"; shift

start_field wayland

characters_in() { python3 -c 'import sys; print(len(sys.stdin.read()))' <"$1"; }

# What the field holds now, in $field, and its first and last change, in $field.time.
dump_field() {
  rm -f "$field"
  kill -USR1 "$field_pid"
  wait_for "the field's contents" test -e "$field"
}

# Types the text with the command given and waits until the field holds as many characters,
# or has not changed for three seconds; prints seconds from its first change to its last, and
# wrong characters, or "dropped" when the compositor dropped the field.
measure() {
  local text="$1" count typist last= now still=0
  shift
  printf '%s' "$text" >"$scratch/text"
  count="$(characters_in "$scratch/text")"
  rm -f "$field.cleared"
  kill -USR2 "$field_pid"
  wait_for "the field to be emptied" test -e "$field.cleared"
  "$@" &
  typist=$!
  # The benchmark's pace of asking: each question costs the field a little time.
  while sleep 0.5; do
    kill -0 "$field_pid" 2>/dev/null || { kill "$typist" 2>/dev/null || true; echo dropped; return; }
    dump_field
    [ "$(characters_in "$field")" -lt "$count" ] || break
    now="$(cut -d' ' -f2 "$field.time")"
    if [ "$now" != 0 ] && [ "$now" = "$last" ]; then still=$((still + 1)); else still=0; fi
    [ "$still" -lt 6 ] || break
    last="$now"
  done
  kill "$typist" 2>/dev/null || true
  wait "$typist" 2>/dev/null || true
  python3 - "$field" "$field.time" "$scratch/text" <<'PY'
import sys
held = open(sys.argv[1], encoding="utf-8").read()
first, last = (int(x) for x in open(sys.argv[2]).read().split())
text = open(sys.argv[3], encoding="utf-8").read()
# The edit distance, row by row, of what lies between the common start and end.
start = 0
while start < min(len(text), len(held)) and text[start] == held[start]:
    start += 1
end = 0
while end < min(len(text), len(held)) - start and text[-1 - end] == held[-1 - end]:
    end += 1
text, held = text[start:len(text) - end], held[start:len(held) - end]
previous = list(range(len(held) + 1))
for i, a in enumerate(text, 1):
    current = [i]
    for j, b in enumerate(held, 1):
        current.append(min(previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (a != b)))
    previous = current
print("%.2f %d" % ((last - first) / 1e6, previous[-1]))
PY
}

# The palette stays up after typing: the measurement ends it.
typed_by_palette() { exec "$tastova" --type "$1"; }

# One row: text, path, characters, seconds (or "dropped"), wrong characters. A dropped field is
# started afresh for the next row.
report() {
  if [ "$4" = dropped ]; then
    printf '%-13s %-22s %6s  %s\n' "$1" "$2" "$3" "the compositor dropped the field"
    start_field wayland
    return
  fi
  printf '%-13s %-22s %6s  %8s s  %5.2f x  %5s wrong\n' "$1" "$2" "$3" "$4" \
    "$(python3 -c "print($4 / ${limit/dropped/0})" 2>/dev/null || echo nan)" "$5"
}

# The text on standard input, every 72nd character a line break from 10 000 characters on.
laid_out() {
  python3 -c 'import sys
text = sys.stdin.read()
if len(text) >= 10000:
    text = "".join("\n" if i % 72 == 71 and i < len(text) - 1 else c for i, c in enumerate(text))
print(text, end="")'
}

printf '%-13s %-22s %6s  %10s  %7s  %s\n' text path chars time /limit wrong
for characters in "$@"; do
  plain="$(printf 'a%.0s' $(seq "$characters") | laid_out)"
  read -r limit wrong < <(measure "$plain" typed_by_palette "$plain")
  report plain "limit (one key)" "$characters" "$limit" "$wrong"
  for class in keymap-heavy german-prose mixed; do
    text="$("$bench_text" "$class" "$characters" | laid_out)"
    for path in "--type" wtype; do
      if [ "$path" = wtype ]; then typist=(wtype "$text"); else typist=(typed_by_palette "$text"); fi
      read -r seconds wrong < <(measure "$text" "${typist[@]}")
      report "$class" "$path" "$characters" "$seconds" "$wrong"
    done
  done
done
