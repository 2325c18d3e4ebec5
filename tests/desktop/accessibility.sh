# "Bedienungshilfen öffnen …" under X11 with XTest: a note says nothing needs granting, and
# offers the desktop's own accessibility settings where the desktop has a program for them.
source "$(dirname "$0")/session.sh"

# Stands in for the desktop's settings program: records the arguments it was started with.
settings_log="$scratch/settings-started"
mkdir -p "$scratch/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >"%s"\n' "$settings_log" >"$scratch/bin/xfce4-accessibility-settings"
chmod +x "$scratch/bin/xfce4-accessibility-settings"

dialog_says() { /usr/bin/python3 "$(dirname "$0")/dialog_text.py" "$tastova_pid" | grep -F "$1"; }
# Opens the tray menu with a click on the tray item and chooses its fourth row.
choose_accessibility_item() {
  xdotool mousemove --window "$(xdotool search --onlyvisible --name '^ə$' | head -1)" 10 10 click 1
  wait_for "the tray menu" tastova_window POPUP_MENU
  xdotool key Down Down Down Return
  wait_for "the note" dialog_says "Keine Freigabe nötig"
  wait_for "the note to have the focus" named_window_active tastova_window DIALOG
}

# A desktop with a settings program: the second button opens it.
start_tray
PATH="$scratch/bin:$PATH" XDG_CURRENT_DESKTOP=XFCE start_tastova
wait_for "the tray item" xdotool search --onlyvisible --name '^ə$'
choose_accessibility_item
dialog_says "Einstellungen öffnen" >/dev/null || fail "no button for the desktop's settings"
xdotool key Tab Return
wait_for "the settings program" test -s "$settings_log"
[ "$(cat "$settings_log")" = "" ] || fail "the settings program got arguments: $(cat "$settings_log")"
wait_for "the note to close" not tastova_window DIALOG

# Without one, the note alone, and nothing is started.
kill "$tastova_pid"
wait "$tastova_pid" 2>/dev/null || true
rm -f "$settings_log"
PATH="$scratch/bin:$PATH" XDG_CURRENT_DESKTOP=LXQt start_tastova
wait_for "the tray item" xdotool search --onlyvisible --name '^ə$'
choose_accessibility_item
dialog_says "Einstellungen öffnen" >/dev/null && fail "a settings button without settings"
xdotool key Return
wait_for "the note to close" not tastova_window DIALOG
[ ! -e "$settings_log" ] || fail "a settings program started without a desktop that has one"
echo "accessibility: passed"
