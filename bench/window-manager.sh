#!/usr/bin/env bash
# How far behind keyboard-map changes leave the window manager of the test sessions: after N
# changes (as N typing rounds make), the time until a new window is active. Openbox as it comes
# beside openbox as scripts/xsession.sh runs it (C locale, no key bindings).
# Usage: bench/window-manager.sh [N…]   (default: 100 300 1000)
set -euo pipefail
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(100 300 1000)

# N changes of one spare key code, each waited for by the server.
change_map() {
  python3 - "$1" <<'EOF'
import ctypes, sys
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
display = ctypes.c_void_p(x.XOpenDisplay(None))
keysyms = (ctypes.c_ulong * 2)()
for i in range(int(sys.argv[1])):
    keysyms[0] = keysyms[1] = 0x61 + i % 26
    x.XChangeKeyboardMapping(display, 250, 2, keysyms, 1)
    x.XSync(display, 0)
EOF
}

# Seconds from a new window's start until the window manager has made it active.
until_active() {
  local start=$EPOCHREALTIME window=""
  xterm -T probe -e sleep 60 &
  local probe=$!
  until [ -n "$window" ] && [ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ]; do
    window="$(xdotool search --name '^probe$' 2>/dev/null | head -1)" || true
    sleep 0.01
  done
  kill "$probe"
  awk "BEGIN { print $EPOCHREALTIME - $start }"
}

measure() {
  local setup="$1" count="$2" fifo number xvfb openbox
  fifo="$(mktemp -u)"; mkfifo "$fifo"
  Xvfb -displayfd 3 -nolisten tcp 3>"$fifo" 2>/dev/null &
  xvfb=$!
  read -r number <"$fifo"; rm -f "$fifo"
  export DISPLAY=":$number"
  if [ "$setup" = session ]; then
    sed '/<keyboard>/,/<\/keyboard>/{/<keyboard>/b;/<\/keyboard>/b;d}' /etc/xdg/openbox/rc.xml >"$config"
    LC_ALL=C openbox --sm-disable --config-file "$config" >/dev/null 2>&1 &
  else
    LC_ALL=C.UTF-8 openbox --sm-disable >/dev/null 2>&1 &
  fi
  openbox=$!
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do sleep 0.05; done
  change_map "$count"
  printf '%-9s %5d changes: new window active after %6.2f s\n' "$setup" "$count" "$(until_active)"
  kill "$openbox" "$xvfb"
  wait "$openbox" "$xvfb" 2>/dev/null || true
}

config="$(mktemp)"
trap 'rm -f "$config"' EXIT
for count in "${counts[@]}"; do
  for setup in defaults session; do measure "$setup" "$count"; done
done
