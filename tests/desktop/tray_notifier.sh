# The tray item under a StatusNotifierItem host (gtk-sni-tray, which draws icons only): the
# item shows, its menu closing over the palette leaves the palette drawn as before, and the
# menu's rows reach the application.
source "$(dirname "$0")/session.sh"

# The bar at the foot of the screen, clear of the windows, in a grey of its own.
bar() { import -window root -crop 1280x30+0+770 +repage "$1"; }
bar_painted() {
  [ "$(import -window root -crop 1x1+1275+795 -format '%[fx:int(255*r+.5)] %[fx:int(255*b+.5)]' info:)" = "128 128" ]
}
bar_shows_item() { bar "$scratch/bar.png" && [ "$(changed "$scratch/empty-bar.png" "$scratch/bar.png")" -gt 50 ]; }

# The host's own complaints go with a failure.
fail() { echo "FAIL: $*" >&2; sed 's/^/host: /' "$scratch"/*.log >&2; exit 1; }
# The watcher first, answering on its object, then the host: a host that starts its own
# watcher registers with it before the watcher's object is there, now and then, and quits.
watcher_property() {
  dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
    org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher "string:$1"
}
watcher_answers() { watcher_property ProtocolVersion; }
host_registered() { watcher_property IsStatusNotifierHostRegistered | grep -q 'boolean true'; }
status-notifier-watcher >"$scratch/watcher.log" 2>&1 &
started+=($!)
wait_for "the notifier watcher" watcher_answers
gtk-sni-tray-standalone --bottom --color '#808080' >"$scratch/host.log" 2>&1 &
started+=($!)
wait_for "the host" host_registered
wait_for "the tray bar" bar_painted
bar "$scratch/empty-bar.png"

start_target
start_tastova
wait_for "the tray item to show" bar_shows_item
# The item's centre, from the part of the bar that changed (compare tells a change by its status).
box="$( (compare "$scratch/empty-bar.png" "$scratch/bar.png" -compose src png:- 2>/dev/null || true) |
  convert - -fuzz 5% -format '%@' info:)"
read -r width height left top <<<"${box//[x+]/ }"
item=($((left + width / 2)) $((770 + top + height / 2)))

# The menu rises over the palette's foot, moved above the item.
xdotool windowmove --sync "$panel" 0 120
wait_for "the page" page_drawn
palette_look "$scratch/before.png"
xdotool mousemove "${item[@]}" click 3
wait_for "the tray menu" popup_menu
xdotool key Escape
wait_for "the tray menu to close" no_popup_menu
wait_for "the palette drawn again where the menu was" looks_as_before

# Its first row shows and hides the palette.
xdotool mousemove "${item[@]}" click 3
wait_for "the tray menu" popup_menu
xdotool key Down Return
wait_for "the palette to hide" panel_hidden
echo "tray_notifier: passed"
