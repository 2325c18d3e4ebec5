# The own entries file, whatever lies at its path: the palette starts every time, and its
# notice says what was wrong. Real files: a FIFO, a file too large, one nested far too deep
# and with half a surrogate pair in an entry.
source "$(dirname "$0")/session.sh"

entries="$XDG_CONFIG_HOME/tastova/entries.json"
mkdir -p "$(dirname "$entries")"

# Starts the palette and waits for a notice holding each given line; the notice shows for a
# few seconds from the page's start, so the watch begins with the process.
start_with_notice() {
  "$tastova" &
  tastova_pid=$!
  started+=("$tastova_pid")
  /usr/bin/python3 "$(dirname "$0")/page_notice.py" "$tastova_pid" 60 "$@" &
  local watch=$!
  wait_for "the palette" own_panel
  wait "$watch" || fail "no notice: $*"
  kill "$tastova_pid"
  wait "$tastova_pid" 2>/dev/null || true
  rm -f "$entries"
}

mkfifo "$entries"
start_with_notice "$entries: Das ist keine gewöhnliche Datei; sie wird nicht gelesen."

head -c $((1024 * 1024 + 1)) /dev/zero | tr '\0' ' ' >"$entries"
start_with_notice "$entries: Die Datei ist größer als 1.048.576 Byte und wird nicht gelesen."

levels=100000
{
  printf '[{"group": "Eigenes", "name": "gut", "text": "g"},\n'
  printf '{"group": "Eigenes", "name": "tief", "text": '
  head -c "$levels" /dev/zero | tr '\0' '['
  head -c "$levels" /dev/zero | tr '\0' ']'
  printf '},\n{"group": "Eigenes", "name": "halb", "text": "h\\ud800"}]\n'
} >"$entries"
start_with_notice "$entries: Eintrag 2 übersprungen;" \
  "$entries: In Eintrag 3 ist ein einzelnes Surrogat"
echo "own_entries: passed"
