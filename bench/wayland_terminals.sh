# Typing into terminals in headless sway with Xwayland (inside scripts/wlsession.sh): 20 000
# characters with more distinct ones than one keymap of a virtual keyboard holds (400, in lines
# of 60), into an xterm under Xwayland and into foot, by the application's "--type" and by
# wtype. Each terminal's program writes what it reads to a file. Prints the seconds from the
# start to the last character that arrived, the characters lost and those wrong, or what died.
# Usage: wayland_terminals.sh [CHARACTERS]
set -euo pipefail
here="$(dirname "${BASH_SOURCE[0]}")"
source "$here/../tests/desktop/session.sh"
source "$here/../tests/desktop/wayland_sway_windows.sh"
characters="${1:-20000}"

python3 -c '
import sys
ranges = [(0x430, 0x450), (0x410, 0x430), (0x3b1, 0x3ca), (0x391, 0x3aa), (0x250, 0x2b0),
          (0x4e00, 0x4e60), (0x2190, 0x21d8), (0x2200, 0x2270)]
distinct = [chr(c) for first, end in ranges for c in range(first, end) if c != 0x3a2][:400]
count = int(sys.argv[1])
chars = distinct * (count // 400 + 1)
text = "\n".join("".join(chars[i:i + 60]) for i in range(0, len(chars), 60))
print(text[:count], end="")' "$characters" >"$scratch/text"
text="$(cat "$scratch/text")"
sway_pid="$(basename "$SWAYSOCK" .sock)"
sway_pid="${sway_pid##*.}"

# Starts the terminal with its program reading keys one by one into $received.
start_terminal() {
  received="$scratch/received-$1"
  rm -f "$received.ready"
  : >"$received"
  local program="stty -icanon -echo; : >$received.ready; exec cat >$received"
  case "$1" in
    xterm) xterm -u8 -e sh -c "$program" & ;;
    foot) foot sh -c "$program" & ;;
  esac
  terminal_pid=$!
  started+=("$terminal_pid")
  wait_for "$1 to read" test -e "$received.ready"
  wait_for "$1 to have the focus" focused "$terminal_pid"
}

# Seconds to the last arrival (nothing for 10 s ends the wait), then lost and wrong characters;
# or what died.
measure() {
  local start last size held=-1 still=0 typist
  start="$(date +%s.%N)"
  last="$start"
  "$@" >/dev/null 2>&1 &
  typist=$!
  while [ "$(characters_in "$received")" -lt "$characters" ] && [ "$still" -lt 50 ]; do
    kill -0 "$sway_pid" 2>/dev/null || { echo "sway died"; return; }
    kill -0 "$terminal_pid" 2>/dev/null || { echo "the terminal died"; return; }
    size="$(wc -c <"$received")"
    if [ "$size" = "$held" ]; then still=$((still + 1)); else still=0; last="$(date +%s.%N)"; fi
    held="$size"
    sleep 0.2
  done
  kill "$typist" 2>/dev/null || true
  wait "$typist" 2>/dev/null || true
  python3 - "$scratch/text" "$received" "$start" "$last" <<'PY'
import difflib, sys
text = open(sys.argv[1], encoding="utf-8").read()
held = open(sys.argv[2], encoding="utf-8", errors="replace").read()
lost = wrong = 0
for op, a1, a2, b1, b2 in difflib.SequenceMatcher(None, text, held, autojunk=False).get_opcodes():
    if op == "delete": lost += a2 - a1
    elif op == "insert": wrong += b2 - b1
    elif op == "replace":
        wrong += min(a2 - a1, b2 - b1)
        lost += max(0, (a2 - a1) - (b2 - b1))
print("%.2f s  %d lost  %d wrong" % (float(sys.argv[4]) - float(sys.argv[3]), lost, wrong))
PY
}
characters_in() { python3 -c 'import sys; print(len(open(sys.argv[1], encoding="utf-8", errors="replace").read()))' "$1"; }
typed_by_palette() { exec "$tastova" --type "$1"; }

printf '%-8s %-8s %6s  %s\n' target path chars result
for terminal in xterm foot; do
  for path in --type wtype; do
    start_terminal "$terminal"
    if [ "$path" = wtype ]; then typist=(wtype "$text"); else typist=(typed_by_palette "$text"); fi
    printf '%-8s %-8s %6s  %s\n' "$terminal" "$path" "$characters" "$(measure "${typist[@]}")"
    kill "$terminal_pid" 2>/dev/null || true
    pkill -f "^$tastova --type" 2>/dev/null || true
  done
done
