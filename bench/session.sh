# The benchmark's steps inside the X session (see bench/run.sh).
set -euo pipefail
bench_typing="$1"; shift
export LANG=C.UTF-8 LC_ALL=C.UTF-8

if [ "${1:-}" != "--idle" ]; then
  echo "== Typing into a GTK text field (time until it holds the whole text, wrong characters)"
  "$bench_typing" "$@"
fi

echo
echo "== The application at idle"
home="$(mktemp -d)"
HOME="$home" XDG_CONFIG_HOME="$home/.config" "$TASTOVA_BUNDLE/Contents/MacOS/Tastova" >/dev/null 2>&1 &
app=$!
trap 'kill "$app" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$home"' EXIT
sleep 15  # let the page load and the web processes settle

tree() { echo "$1"; for child in $(pgrep -P "$1"); do tree "$child"; done; }
printf '%-8s %-28s %10s %10s\n' pid process "RSS kB" "PSS kB"
for pid in $(tree "$app"); do
  [ -r "/proc/$pid/smaps_rollup" ] || continue
  rss=$(awk '/^Rss:/ {print $2}' "/proc/$pid/smaps_rollup")
  pss=$(awk '/^Pss:/ {print $2}' "/proc/$pid/smaps_rollup")
  printf '%-8s %-28s %10s %10s\n' "$pid" "$(cat /proc/$pid/comm)" "$rss" "$pss"
done

# Voluntary context switches per thread over a minute of idling: each one is a wake-up.
# Threads are matched by their identifiers, so that one ending in between does not count.
switches() {
  local pid task
  for pid in $(tree "$app"); do
    for task in /proc/"$pid"/task/*; do
      awk -v pid="$pid" -v tid="${task##*/}" \
        '/^voluntary_ctxt_switches/ {print pid, tid, $2}' "$task/status" 2>/dev/null || true
    done
  done
}
switches >"$home/before"
sleep 60
switches >"$home/after"
printf '%-8s %-8s %-20s %s\n' pid thread name "wake-ups in 60 s"
awk 'NR == FNR {before[$2] = $3; next} {print $1, $2, $3 - ($2 in before ? before[$2] : 0)}' \
  "$home/before" "$home/after" | sort -k3 -n -r |
  while read -r pid tid count; do
    [ "$count" -gt 1 ] || continue
    printf '%-8s %-8s %-20s %s\n' "$pid" "$tid" "$(cat /proc/"$pid"/task/"$tid"/comm 2>/dev/null)" "$count"
  done
echo "(threads that woke at most once are left out)"
