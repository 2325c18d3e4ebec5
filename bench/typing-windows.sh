# Typing from outside into the windows of other programs, in a private session: headless sway
# (inside scripts/wlsession.sh) or X (inside scripts/xsession.sh). The application's "--type"
# beside wtype (on Wayland), for each class of text, and the field's own limit: one key pressed
# over and over, which "--type" of a plain text does. Prints, per target and path, the
# characters lost and wrong (edit distance) and the time from the field's first change to its
# last, and its ratio to the limit.
#
# Targets: gtk (the GTK target field, native on Wayland), xterm (under Xwayland on Wayland),
# foot (Wayland). Texts of 10 000 characters and more are typed in lines of 72: a GTK field's
# work per key grows with the length of its paragraph, and 20 000 characters in one would take
# it some twenty minutes.
#
# --stall: "--type" alone, no limit row, while the instance socket is probed every 50 ms
# (bench/stall_probe.py): adds the longest wait for an answer, the main loop's longest stall.
# --paragraph: every text in one paragraph, whatever its length (a slow field).
# --without-wtype: "--type" alone.
# --at-most SECONDS: a row ends after that long, what had not arrived by then counted lost.
# Usage: typing-windows.sh BENCH_TEXT [--stall] [--paragraph] [--without-wtype]
#        [--at-most SECONDS] [--texts CLASS,…]
#        [--targets TARGET,…] [CHARACTERS…]   (texts: see bench/text.cpp; default the
#        keymap-heavy text, German prose and mixed; target: gtk; 2 000 and 20 000 characters)
set -euo pipefail
here="$(dirname "${BASH_SOURCE[0]}")"
source "$here/../tests/desktop/session.sh"
source "$here/../tests/desktop/wayland_sway_windows.sh"
bench_text="$1"; shift
stall= paragraph= wtype=1 at_most= texts=keymap-heavy,german-prose,mixed targets=gtk
while [ $# -gt 0 ]; do
  case "$1" in
    --stall) stall=1; shift ;;
    --paragraph) paragraph=1; shift ;;
    --without-wtype) wtype=; shift ;;
    --at-most) at_most="$2"; shift 2 ;;
    --texts) texts="$2"; shift 2 ;;
    --targets) targets="$2"; shift 2 ;;
    *) break ;;
  esac
done
[ $# -gt 0 ] || set -- 2000 20000

# Under X the window with the keyboard tells, not sway's tree.
[ -n "${SWAYSOCK:-}" ] || focused() { [ "$(xdotool getwindowfocus getwindowpid 2>/dev/null)" = "$1" ]; }

# A terminal running bench/terminal_field.py, which answers as the GTK field does: $field_pid
# is its process, $window_pid the terminal's.
start_terminal() {
  field="$scratch/terminal"
  rm -f "$field.ready"
  "$@" sh -c "stty raw -echo; exec python3 '$here/terminal_field.py' '$field'" >/dev/null 2>&1 &
  window_pid=$!
  started+=("$window_pid")
  wait_for "the terminal's field" test -s "$field.ready"
  field_pid="$(cat "$field.ready")"
  wait_for "the terminal to have the focus" focused "$window_pid"
}

start_target() {
  case "$1" in
    gtk)
      field="$scratch/field"
      start_field "$([ -n "${SWAYSOCK:-}" ] && echo wayland || echo x11)"
      window_pid="$field_pid"
      ;;
    xterm) start_terminal xterm -u8 -T bench-xterm -e ;;
    foot) start_terminal foot ;;
  esac
}

characters_in() { python3 -c 'import sys; print(len(sys.stdin.read()))' <"$1"; }

# What the field holds now, in $field, and its first and last change, in $field.time.
dump_field() {
  rm -f "$field"
  kill -USR1 "$field_pid"
  wait_for "the field's contents" test -e "$field"
}

# Types the text with the command given and waits until the field holds as many characters,
# has not changed for three seconds, or --at-most ran out; prints seconds from its first change
# to its last, characters lost and wrong, with --stall the longest stall in milliseconds and
# the number of probes answered, the seconds the typist took to end on SIGTERM, and "cut" when
# --at-most ran out; or "dropped" when the field went away.
measure() {
  local text="$1" count typist probe= last= now still=0 began="$SECONDS" stalled=- ran_out=
  shift
  printf '%s' "$text" >"$scratch/text"
  count="$(characters_in "$scratch/text")"
  rm -f "$field.cleared"
  kill -USR2 "$field_pid"
  wait_for "the field to be emptied" test -e "$field.cleared"
  if [ -n "$stall" ]; then
    python3 "$here/stall_probe.py" "$XDG_RUNTIME_DIR" >"$scratch/stall" &
    probe=$!
  fi
  # Their warnings to a log, away from the table.
  "$@" 2>>"$scratch/typists.log" &
  typist=$!
  # The benchmark's pace of asking: each question costs the field a little time.
  while sleep 0.5; do
    kill -0 "$field_pid" 2>/dev/null || { kill "$typist" $probe 2>/dev/null || true; echo dropped; return; }
    dump_field
    [ "$(characters_in "$field")" -lt "$count" ] || break
    [ -z "$at_most" ] || [ $((SECONDS - began)) -lt "$at_most" ] || { ran_out=cut; break; }
    now="$(cut -d' ' -f2 "$field.time")"
    if [ "$now" != 0 ] && [ "$now" = "$last" ]; then still=$((still + 1)); else still=0; fi
    [ "$still" -lt 6 ] || break
    last="$now"
  done
  if [ -n "$probe" ]; then
    kill -TERM "$probe"
    wait "$probe" || true
    stalled="$(awk '{print $1 "ms/" $2}' "$scratch/stall")"
  fi
  echo "$(python3 "$here/typed_text.py" "$field" "$field.time" "$scratch/text") $stalled $(ended "$typist") $ran_out"
}

# Ends the typist with SIGTERM, with SIGKILL after ten seconds: how long it took to end.
ended() {
  local began
  began="$(date +%s.%N)"
  kill "$1" 2>/dev/null || true
  for _ in $(seq 100); do running "$1" || break; sleep 0.1; done
  if running "$1"; then
    kill -KILL "$1"
    echo ">10"
  else
    python3 -c "import time; print('%.1f' % (time.time() - $began))"
  fi
  wait "$1" 2>/dev/null || true
}
# Not ended (an ended child stays a zombie until waited for).
running() {
  local state
  state="$(ps -o stat= -p "$1")" && [ "${state:0:1}" != Z ]
}

# The palette stays up after typing: the measurement ends it.
typed_by_palette() { exec "$tastova" --type "$1"; }

# One row: target, text, path, characters, then what measure printed. A dropped field is
# started afresh for the next row.
report() {
  local target="$1" class="$2" path="$3" characters="$4" seconds="$5" lost="${6:-}" wrong="${7:-}"
  if [ "$seconds" = dropped ]; then
    printf '%-6s %-13s %-18s %6s  %s\n' "$target" "$class" "$path" "$characters" "the field went away"
    start_target "$target"
    return
  fi
  printf '%-6s %-13s %-18s %6s %6s %6s %9s s %6s x %13s %5s s %s\n' "$target" "$class" \
    "$path" "$characters" "$lost" "$wrong" "$seconds" \
    "$(python3 -c "print('%.2f' % ($seconds / $limit))" 2>/dev/null || echo -)" "$8" "$9" "${10:-}"
}

# The text on standard input, every 72nd character a line break from 10 000 characters on
# (unless --paragraph).
laid_out() {
  python3 -c 'import sys
text = sys.stdin.read()
if len(text) >= 10000 and not sys.argv[1]:
    text = "".join("\n" if i % 72 == 71 and i < len(text) - 1 else c for i, c in enumerate(text))
print(text, end="")' "$paragraph"
}

paths=(--type)
[ -n "$stall" ] || [ -z "$wtype" ] || [ -z "${WAYLAND_DISPLAY:-}" ] || paths+=(wtype)
echo "load average $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-6s %-13s %-18s %6s %6s %6s %11s %8s %16s %7s\n' target text path chars lost wrong time \
  /limit stall/probes ends
for target in ${targets//,/ }; do
  start_target "$target"
  for characters in "$@"; do
    limit=
    if [ -z "$stall" ]; then
      plain="$(printf 'a%.0s' $(seq "$characters") | laid_out)"
      measured="$(measure "$plain" typed_by_palette "$plain")"
      read -r limit _ <<<"$measured"
      report "$target" plain "limit (one key)" "$characters" $measured
    fi
    for class in ${texts//,/ }; do
      text="$("$bench_text" "$class" "$characters" | laid_out)"
      for path in "${paths[@]}"; do
        if [ "$path" = wtype ]; then typist=(wtype "$text"); else typist=(typed_by_palette "$text"); fi
        report "$target" "$class" "$path" "$characters" $(measure "$text" "${typist[@]}")
      done
    done
  done
  for pid in "$window_pid" "$field_pid"; do kill "$pid" 2>/dev/null || true; done
done
echo "load average $(cut -d' ' -f1-3 /proc/loadavg)"
