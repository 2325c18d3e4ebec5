# The benchmark's steps inside the X session (see bench/run.sh).
set -euo pipefail
bench_typing="$1"; shift
export LANG=C.UTF-8 LC_ALL=C.UTF-8

echo "== Typing into a GTK text field (time until it holds the whole text, wrong characters)"
"$bench_typing" "$@"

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

# Voluntary context switches of all threads over a minute of idling: each one is a wake-up.
declare -A before
for pid in $(tree "$app"); do before[$pid]=$(
  cat /proc/"$pid"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ {s += $2} END {print s + 0}'); done
sleep 60
printf '%-8s %-28s %s\n' pid process "wake-ups in 60 s"
for pid in $(tree "$app"); do
  now=$(cat /proc/"$pid"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ {s += $2} END {print s + 0}')
  printf '%-8s %-28s %s\n' "$pid" "$(cat /proc/$pid/comm 2>/dev/null)" $((now - ${before[$pid]:-0}))
done
