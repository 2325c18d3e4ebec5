# The application at rest: memory of each of its processes 15 s after start, then the wake-ups
# of every thread over the second minute. Run inside a private X session (see bench/run.sh).
# Usage: bench/idle.sh PROGRAM [--memory-only]
set -euo pipefail
program="$1"
memory_only="${2:-}"

home="$(mktemp -d)"; mkdir -p "$home/.cache"
HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" \
  XDG_DATA_HOME="$home/.local/share" "$program" >/dev/null 2>&1 &
app=$!
trap 'kill "$app" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$home"' EXIT
sleep 15  # let the page load and the web processes settle

tree() { echo "$1"; for child in $(pgrep -P "$1"); do tree "$child"; done; }

# PSS shares each shared page among the processes that map it, so it reads lower while other
# programs use the same libraries; USS (private pages only) does not depend on them.
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
printf '%-8s %-22s %10s %10s %10s %10s\n' pid process "RSS kB" "PSS kB" "USS kB" "anon kB"
for pid in $(tree "$app"); do
  [ -r "/proc/$pid/smaps_rollup" ] || continue
  awk -v pid="$pid" -v name="$(cat /proc/"$pid"/comm)" '
    /^Rss:/ {rss = $2} /^Pss:/ {pss = $2} /^Private_(Clean|Dirty):/ {uss += $2}
    /^Anonymous:/ {anon = $2}
    END {printf "%-8s %-22s %10d %10d %10d %10d\n", pid, name, rss, pss, uss, anon}' \
    "/proc/$pid/smaps_rollup"
done | tee "$home/memory"
awk '{rss += $3; pss += $4; uss += $5; anon += $6}
  END {printf "%-8s %-22s %10d %10d %10d %10d   (PSS %.0f MB)\n", "", "all", rss, pss, uss, anon, pss / 1024}' \
  "$home/memory"
alone=$(python3 "$(dirname "$0")/footprint.py" $(tree "$app"))
echo "alone: $((alone / 1024)) MB (distinct pages of all these processes, what their PSS adds up to alone)"
[ "$memory_only" = "--memory-only" ] && exit 0

# At rest means after the first minute: WebKit's start-up timers have run by then.
sleep 45

# Voluntary context switches per thread over a minute at rest: each one is a wake-up.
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
    main=""; [ "$pid" = "$tid" ] && main=" (main)"
    printf '%-8s %-8s %-20s %s\n' "$pid" "$tid" "$(cat /proc/"$pid"/task/"$tid"/comm 2>/dev/null)$main" "$count"
  done
echo "(threads that woke at most once are left out)"
