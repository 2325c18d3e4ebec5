# In a headless sway session (scripts/wlsession.sh): SIGTERM, SIGINT and SIGHUP while a long
# text is typed into foot end the process at once, with status 0, without a warning, and
# standard error holds what was not typed: the text's rest, which foot never gets.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/wayland_sway_windows.sh"

received="$scratch/received"
foot sh -c "stty -icanon -echo; : >$received.ready; exec cat >$received" &
foot_pid=$!
started+=("$foot_pid")
wait_for "foot to read" test -e "$received.ready"
wait_for "foot to have the focus" focused "$foot_pid"
text="$(/usr/bin/python3 -c 'print(("aə„b“c→d∞eżf😀g" * 1500)[:20000], end="")')"

for signal in TERM INT HUP; do
  : >"$received"
  "$tastova" --type "$text" 2>"$scratch/stderr" &
  tastova_pid=$!
  started+=("$tastova_pid")
  wait_for "part of the text in foot" test -s "$received"
  kill -s "$signal" "$tastova_pid"
  # Far beside the few hundredths of a second it takes, and the minutes a blocked loop took.
  WAIT_SECONDS=3 wait_for "the end after SIG$signal" not kill -0 "$tastova_pid"
  status=0
  wait "$tastova_pid" || status=$?
  [ "$status" = 0 ] || fail "SIG$signal ended the process with status $status"
  ! grep -E 'WARNING|CRITICAL' "$scratch/stderr" || fail "SIG$signal: a warning at the end"
  rest="$(sed -n 's/^Tastova: Nicht alles getippt, der Rest ist kopiert – [^:]*: //p' "$scratch/stderr")"
  [ -n "$rest" ] || fail "SIG$signal: standard error does not say the rest: $(cat "$scratch/stderr")"
  [ "${text: -${#rest}}" = "$rest" ] || fail "SIG$signal: what standard error says is not the text's end"
  typed="$(cat "$received")"
  [ $(( ${#typed} + ${#rest} )) -le 20000 ] || fail "SIG$signal: the rest holds typed characters"
done
echo "wayland sway signals: passed"
