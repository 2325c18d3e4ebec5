# Shared steps of the desktop tests and the demo, sourced inside scripts/xsession.sh:
# a private home, a tray, a target window, the real bundle, and polling with a deadline.
set -euo pipefail

: "${TASTOVA_BUNDLE:?the bundle to run}"

scratch="$(mktemp -d)"
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" XDG_DATA_HOME="$scratch/home/.local/share"
export XDG_CACHE_HOME="$scratch/home/.cache"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"

# A bundle built in a temporary folder (a clone under /tmp) would first offer to move itself
# into the applications folder: the session runs a copy already there.
case "$(readlink -f "$TASTOVA_BUNDLE")" in
  /tmp/* | /var/tmp/* | "$(readlink -f "${TMPDIR:-/tmp}")"/*)
    mkdir -p "$HOME/Applications/built"
    cp -a "$TASTOVA_BUNDLE" "$HOME/Applications/built/Tastova.app"
    export TASTOVA_BUNDLE="$HOME/Applications/built/Tastova.app"
    ;;
esac
tastova="$TASTOVA_BUNDLE/Contents/MacOS/Tastova"
export LANG=C.UTF-8 LC_ALL=C.UTF-8 MESA_SHADER_CACHE_DISABLE=true

started=()
# The first entry of the page and its search field, by the page's layout.
first_entry=(30 90)
search_field=(180 22)
# A point of the search field's border, accented while the field has the focus.
field_border=(8 "${search_field[1]}")
# Every process living in this test's home, the shell aside: launched copies and their web
# processes are no children of this shell, and one still exiting may write there.
home_processes() {
  local environ pid
  for environ in $(grep -lzx "HOME=$HOME" /proc/[0-9]*/environ 2>/dev/null); do
    pid="${environ#/proc/}" pid="${pid%/environ}"
    [ "$pid" != $$ ] && [ "$pid" != "$BASHPID" ] && kill -0 "$pid" 2>/dev/null && echo "$pid"
  done
}
finish() {
  for pid in "${started[@]}" $(home_processes); do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  local deadline=$((SECONDS + 10))
  while [ -n "$(home_processes)" ] && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.05; done
  rm -rf "$scratch"
}
trap finish EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Runs the command until it succeeds; fails after the deadline (seconds, default 30).
wait_for() {
  local what="$1" deadline=$((SECONDS + ${WAIT_SECONDS:-30}))
  shift
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || fail "timed out waiting for $what"
    sleep 0.05
  done
}

active_window() { xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*# \(0x[0-9a-f]*\).*/\1/p' | xargs printf '%d\n'; }
# Active and holding the keyboard: the window manager names a window active before the client
# has taken the focus, and keys typed in between go elsewhere.
is_active() { [ "$(active_window)" = "$1" ] && [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
# The same for the window a command names, asked again at each poll: a window looked up once,
# before it is mapped, is none.
named_window_active() { local id; id="$("$@")" && is_active "$id"; }

# The visible window titled Tastova of this window type (UTILITY, DIALOG, …).
tastova_window() {
  local id
  for id in $(xdotool search --onlyvisible --name '^Tastova$' 2>/dev/null); do
    xprop -id "$id" _NET_WM_WINDOW_TYPE | grep -q "_$1\b" && { echo "$id"; return 0; }
  done
  return 1
}
panel_window() { tastova_window UTILITY; }
panel_hidden() { ! panel_window; }

# A system tray (XEmbed) at the top right, for the tray icon.
start_tray() {
  trayer --edge top --align right --widthtype request --height 24 --SetDockType true >/dev/null 2>&1 &
  started+=($!)
  wait_for "the tray" xdotool search --class trayer
}

# Opens the tray menu with a real click on the tray item and chooses "Bei Anmeldung starten",
# its third row (below a separator).
choose_login_item() {
  wait_for "the tray item" xdotool search --onlyvisible --name '^ə$'
  xdotool mousemove --window "$(xdotool search --onlyvisible --name '^ə$' | head -1)" 10 10 click 1
  wait_for "the tray menu" tastova_window POPUP_MENU
  xdotool key Down Down Return
}

# A terminal titled $1 at the position $2 (+X+Y) that writes every byte it receives to the file
# $3, and is the active window: its window in $terminal_window.
start_terminal() {
  : >"$3"
  xterm -u8 -T "$1" -geometry "80x24$2" -e sh -c "stty -icanon -echo; exec cat >'$3'" &
  started+=($!)
  wait_for "the $1 window" xdotool search --onlyvisible --name "^$1\$"
  terminal_window="$(xdotool search --onlyvisible --name "^$1\$" | head -1)"
  wait_for "the $1 to be active" active_or_activated "$terminal_window"
}
start_target() {
  received="$scratch/received"
  start_terminal target +20+20 "$received"
  target_window="$terminal_window"
}

# The window manager may leave a new window unfocused: then ask, as a click would.
active_or_activated() { is_active "$1" || { xdotool windowactivate "$1"; false; }; }

start_tastova() {
  "$tastova" "$@" &
  tastova_pid=$!
  started+=("$tastova_pid")
  wait_for "the palette" own_panel
}
# The palette of the process just started: a window of the one before it may still be mapped
# while the server tears it down.
own_panel() { panel="$(panel_window)" && [ "$(xdotool getwindowpid "$panel" 2>/dev/null)" = "$tastova_pid" ]; }

# The colour of one pixel of the palette, as "R G B" (0–255).
panel_pixel() {
  import -window "$panel" -crop "1x1+$1+$2" -format '%[fx:int(255*r+.5)] %[fx:int(255*g+.5)] %[fx:int(255*b+.5)]' info:
  echo
}
# Whether a pixel of the palette shows its accent colour (a strong blue).
accented() { local r g b; read -r r g b < <(panel_pixel "$1" "$2") && [ "$b" -gt 150 ] && [ "$r" -lt 120 ]; }
# The page has run its scripts and painted once the first entry's tile stands out from the
# margin beside it.
page_drawn() { [ "$(panel_pixel 2 "${first_entry[1]}")" != "$(panel_pixel 10 "${first_entry[1]}")" ]; }
not() { ! "$@"; }

# The GTK target field (tests/desktop/target) started as $field_pid writes what it holds to
# $field on request: whether that is exactly the text given.
field="$scratch/field"
field_holds() {
  rm -f "$field"
  kill -USR1 "$field_pid"
  wait_for "the field's contents" test -e "$field"
  [ "$(cat "$field")" = "$1" ]
}

# Whether the palette's search field comes to show the text within the seconds given (all of it
# selected with --selected), read as assistive technology reads it: no key is sent that could
# still be on its way when the next step acts. Usage: search_field_shows SECONDS TEXT [--selected]
search_field_shows() { /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/page_field.py" "$tastova_pid" "$@"; }

# Starts one of the page's readers (page_field.py, page_notice.py) in the background and returns
# once it has had its first look at the page, before the test changes the page (page_reader.py
# says why); its process in $reader. Usage: page_reader SCRIPT ARG…
page_reader() {
  local ready="$scratch/reader-ready"
  rm -f "$ready"
  PAGE_READER_READY="$ready" /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/$1" "${@:2}" &
  reader=$!
  wait_for "the reader's first look at the page" test -s "$ready"
}

# Runs the command, keys for the page's search field, and waits for the field to show the text
# (all of it selected with --selected), failing with the message; the reader starts before the
# keys change the page. Usage: field_after MESSAGE TEXT [--selected] -- COMMAND…
field_after() {
  local message="$1" shows=()
  shift
  while [ "$1" != -- ]; do
    shows+=("$1")
    shift
  done
  shift
  page_reader page_field.py "$tastova_pid" "${WAIT_SECONDS:-30}" "${shows[@]}"
  "$@"
  wait "$reader" || fail "$message"
}

# A visible menu of any process, as GTK marks its pop-ups: its window.
popup_menu() {
  local id
  for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
    xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q '_POPUP_MENU\b' && { echo "$id"; return 0; }
  done
  return 1
}
no_popup_menu() { ! popup_menu; }

# Pixels changed against a picture taken before, with a tolerance for anti-aliasing.
changed() { compare -metric AE -fuzz 5% "$1" "$2" null: 2>&1 || true; }
# The palette as the screen shows it, without the scroll bar that fades by itself.
palette_look() { import -window "$panel" -crop 350x620+0+0 +repage "$1"; }
looks_as_before() { palette_look "$scratch/now.png" && [ "$(changed "$scratch/before.png" "$scratch/now.png")" -lt 200 ]; }

# Clicks at a point of the palette's content, in its own coordinates.
click_panel() { xdotool mousemove --window "$panel" "$1" "$2" click 1; }

clicked_and_active() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.2 # the poll's pace: the focus follows the page's answer to the click
  is_active "$1"
}

# The page may still be loading when the window appears: click the search field until the
# palette has the keyboard.
focus_search() {
  wait_for "the palette to take the keyboard for the search field" \
    clicked_and_active "$panel" "${search_field[@]}"
}

