# In a headless sway session (scripts/wlsession.sh): SIGTERM, SIGINT and SIGHUP while a long
# text is typed into foot end the process at once, with status 0, without a warning, and
# standard error holds what was not typed: the text's rest, which foot never gets. The rest
# stays on the clipboard after the end, kept by a process of its own until another client
# copies, and that process then ends.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/wayland_sway_windows.sh"

received="$scratch/received"
foot sh -c "stty -icanon -echo; : >$received.ready; exec cat >$received" &
foot_pid=$!
started+=("$foot_pid")
wait_for "foot to read" test -e "$received.ready"
wait_for "foot to have the focus" focused "$foot_pid"
# The keeper of this test's home: other sessions of the same user may run theirs.
keepers() {
  local pid
  for pid in $(home_processes); do
    [ "$(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)" != "tastova-clipboard --keep-clipboard wayland " ] ||
      echo "$pid"
  done
}
no_keeper() { [ -z "$(keepers)" ]; }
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
  pasted="$(wl-paste --no-newline 2>&1)" || true
  [ "$pasted" = "$rest" ] || fail "SIG$signal: after the end the clipboard holds ${#pasted} characters, not the rest's ${#rest}: ${pasted:0:80}"
  [ "$(keepers | wc -l)" = 1 ] || fail "SIG$signal: not one keeper but $(keepers | wc -l)"
  printf nachher | wl-copy
  wait_for "the keeper to end after another copy (SIG$signal)" no_keeper
  [ "$(wl-paste --no-newline)" = nachher ] || fail "SIG$signal: the later copy is not on the clipboard"
done
echo "wayland sway signals: passed"
