# The tray menu of an XEmbed tray, dropped over the palette and closed by a click on the
# palette's title bar: the palette is drawn again where the menu lay, with no compositing
# manager to keep its pixels. The click stays off the page, since the page redraws itself when
# the pointer comes in, which would hide a view that leaves the uncovered part blank. Neither
# the start beside the tray nor the menu draws a complaint from GTK or GLib.
source "$(dirname "$0")/session.sh"

# A rectangle of a window on the screen, as "left top right bottom".
screen_box() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
    /Width:/ {w = $NF} /Height:/ {h = $NF} END {print x, y, x + w, y + h}'
}

start_tray
start_target
start_tastova 2> >(tee "$scratch/tastova.err" >&2)
wait_for "the tray item" xdotool search --onlyvisible --name '^ə$'
item="$(xdotool search --onlyvisible --name '^ə$' | head -1)"

# Under the tray at the top right, so that the menu drops over the page.
read -r screen_width _ < <(xdotool getdisplaygeometry)
read -r left _ right _ < <(screen_box "$panel")
xdotool windowmove --sync "$panel" $((screen_width - (right - left))) 40
wait_for "the page" page_drawn

# The pointer waits on the desktop, off every window: the fault shows only once the page has
# drawn nothing for a while (from 2-3 s on), as when the user turns from the palette to the tray.
xdotool mousemove 700 750
sleep 5
palette_look "$scratch/before.png"
xdotool mousemove --window "$item" 11 11 click 3
wait_for "the tray menu" popup_menu
read -r menu_left menu_top menu_right menu_bottom < <(screen_box "$(popup_menu)")
read -r left top _ _ < <(screen_box "$panel")
[ "$menu_left" -lt $((left + 350)) ] && [ "$menu_right" -gt "$left" ] &&
  [ "$menu_top" -lt $((top + 620)) ] && [ "$menu_bottom" -gt "$top" ] ||
  fail "the menu does not lie over the palette"

# The title bar, halfway up the frame the window manager draws above the content.
title_height="$(xprop -id "$panel" _NET_FRAME_EXTENTS | awk -F', ' '{print $3}')"
xdotool mousemove $((left + 100)) $((top - title_height / 2)) click 1
wait_for "the tray menu to close" no_popup_menu
WAIT_SECONDS=10 wait_for "the palette drawn again where the menu was" looks_as_before
if grep -E '(Gtk|Gdk|GLib[-A-Za-z]*)-(CRITICAL|WARNING) \*\*' "$scratch/tastova.err"; then
  fail "GTK or GLib complained"
fi
echo "tray_menu: passed"
