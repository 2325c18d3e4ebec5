#!/usr/bin/env bash
# Runs a command inside a private X session: Xvfb on a free display and the openbox window
# manager. Usage: xsession.sh [--size WxH] [--without EXTENSION] COMMAND [ARG…]. The session
# ends with the command.
set -euo pipefail

size=1280x800
if [ "${1:-}" = "--size" ]; then size="$2"; shift 2; fi
server_options=()
if [ "${1:-}" = "--without" ]; then server_options=(-extension "$2"); shift 2; fi

# -displayfd lets the server pick a free display number and tell us which.
fifo="$(mktemp -u)"; mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset "${server_options[@]}" 3>"$fifo" 2>/dev/null &
xvfb=$!
read -r number <"$fifo"; rm -f "$fifo"
export DISPLAY=":$number"

runtime="$(mktemp -d)"; chmod 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime"
cleanup() {
  kill "${openbox:-}" "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$runtime"
}
trap cleanup EXIT

# The window manager as the tests need it: on every change of the keyboard map it reloads its
# input method (the UTF-8 locale's whole compose table) and grabs each key binding again, about
# 45 ms a change; typing changes the map once a round, and a few hundred rounds left it half a
# minute behind on the windows that come and go. In the C locale and without key bindings it
# takes about 4 ms.
sed '/<keyboard>/,/<\/keyboard>/{/<keyboard>/b;/<\/keyboard>/b;d}' /etc/xdg/openbox/rc.xml >"$runtime/openbox.xml"
LC_ALL=C openbox --sm-disable --config-file "$runtime/openbox.xml" >/dev/null 2>&1 &
openbox=$!
# The window manager is ready once it owns the WM selection of screen 0.
for _ in $(seq 1 200); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done

set +e
dbus-run-session -- "$@"
status=$?
exit "$status"
