# A Wayland session killed from outside, as ctest kills a test at its time-out, leaves nothing
# of itself behind: not the compositor, not the command it ran, not its folder.
source "$(dirname "$0")/session.sh"
wlsession="$(dirname "$0")/../../scripts/wlsession.sh"

group_of() { ps -o pgid= -p "$1" | tr -d ' '; }
# Ended processes nobody has reaped yet do not count.
members() { ps -o stat=,comm= -g "$1" | awk '$1 !~ /^Z/ { print $2 }' || true; }
ended() { [ -z "$(members "$1")" ]; }

for compositor in sway weston; do
  report="$scratch/$compositor"
  bash "$wlsession" --"$compositor" \
    bash -c 'echo "$$ $XDG_RUNTIME_DIR"; exec sleep infinity' >"$report" &
  session=$!
  wait_for "the $compositor session" test -s "$report"
  read -r command runtime <"$report"
  group="$(group_of "$command")"
  members "$group" | grep -qx "$compositor" || fail "$compositor is not in the session's group"
  kill -KILL "$session"
  wait "$session" 2>/dev/null || true
  wait_for "the $compositor session's processes to end" ended "$group"
  wait_for "the session's folder to go" not test -e "$runtime"
done
echo "wayland session cleanup: passed"
