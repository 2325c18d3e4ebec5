# A Wayland session leaves nothing of itself behind, not the compositor, not the command it
# ran, not its folder: however it ends, killed as ctest kills a test at its time-out, ended by
# timeout(1), which signals its whole process group, or done with its command.
source "$(dirname "$0")/session.sh"
wlsession="$(dirname "$0")/../../scripts/wlsession.sh"

group_of() { ps -o pgid= -p "$1" | tr -d ' '; }
# Ended processes nobody has reaped yet do not count.
members() { ps -e -o pgid=,stat=,comm= | awk -v group="$1" '$1 == group && $2 !~ /^Z/ { print $3 }'; }
ended() { [ -z "$(members "$1")" ]; }

for each in sway:killed weston:killed sway:timeout sway:done; do
  compositor="${each%:*}" ending="${each#*:}"
  report="$scratch/$compositor-$ending"
  starter=()
  [ "$ending" != timeout ] || starter=(timeout 600)
  "${starter[@]}" bash "$wlsession" --"$compositor" \
    bash -c 'echo "$$ $XDG_RUNTIME_DIR"; exec sleep infinity' >"$report" &
  session=$!
  wait_for "the $compositor session" test -s "$report"
  read -r command runtime <"$report"
  group="$(group_of "$command")"
  members "$group" | grep -qx "$compositor" || fail "$compositor is not in the session's group"
  case "$ending" in
    killed) kill -KILL "$session" ;;
    timeout) kill -TERM "$session" ;;
    done) kill "$command" ;;
  esac
  wait "$session" 2>/dev/null || true
  wait_for "the $compositor session ($ending) to end" ended "$group"
  wait_for "the session's folder to go ($ending)" not test -e "$runtime"
done
echo "wayland session cleanup: passed"
