# The Debian package, unpacked into a private root: its launcher entry and metainfo validate,
# and the installed program starts from there, types into a target and shows the theme's icon;
# beside it a downloaded copy offers no move.
source "$(dirname "$0")/session.sh"

: "${TASTOVA_PACKAGE:?the package to install}"
root="$scratch/root"
dpkg-deb -x "$TASTOVA_PACKAGE" "$root"
share="$root/usr/share"
launcher="$(ls "$share"/applications/*.desktop)"

desktop-file-validate "$launcher" || fail "the launcher entry does not validate"
metainfo="$(ls "$share"/metainfo/*.metainfo.xml)"
appstreamcli validate --no-net "$metainfo" || fail "the metainfo does not validate"
# Software centres fetch the screenshots from the home page's repository: each must be a
# picture there on the main branch.
home="$(sed -n 's|.*<url type="homepage">https://github.com/\(.*\)</url>.*|\1|p' "$metainfo")"
pictures="$(sed -n 's|.*<image[^>]*>\(.*\)</image>.*|\1|p' "$metainfo")"
[ -n "$home" ] && [ -n "$pictures" ] || fail "the metainfo names no home page or no screenshot"
for address in $pictures; do
  picture="${address#"https://raw.githubusercontent.com/$home/main/"}"
  [ "$picture" != "$address" ] || fail "the screenshot $address is not in the home page's repository"
  [ "$(identify -format %m "$(dirname "$0")/../../$picture" 2>/dev/null)" = PNG ] ||
    fail "no picture $picture in the repository"
done
icon="$(sed -n 's/^Icon=//p' "$launcher")"
for picture in scalable/apps/$icon.svg 16x16/apps/$icon.png 48x48/apps/$icon.png 256x256/apps/$icon.png; do
  [ -f "$share/icons/hicolor/$picture" ] || fail "no icon $picture"
done
dpkg-deb -f "$TASTOVA_PACKAGE" Depends | grep -q 'libwebkit2gtk-4.1-0' || fail "the package does not depend on WebKitGTK"
# The palette's layer surface on wlroots compositors.
dpkg-deb -f "$TASTOVA_PACKAGE" Depends | grep -q 'libgtk-layer-shell0' || fail "the package does not depend on gtk-layer-shell"
# Nor does any library bring the fonts that draw the palette's characters.
packages="$(dirname "$0")/../../scripts/packages"
check_fonts() { # list field
  for font in $(sed 's/#.*//' "$packages/$1"); do
    dpkg-deb -f "$TASTOVA_PACKAGE" "$2" | grep -qw "$font" || fail "the package's $2 lacks $font"
  done
}
check_fonts fonts.txt Depends
check_fonts fonts-coverage.txt Recommends

# The installed program through its command, finding the icon where a desktop finds it.
tastova="$root/usr/bin/tastova"
export XDG_DATA_DIRS="$share:/usr/share"
start_tray
start_target
start_tastova --type "ə „x“"
wait_for "the typed text" grep -qF "ə „x“" "$received"
[[ "$(readlink -f "/proc/$tastova_pid/exe")" == "$root/usr/lib/"* ]] || fail "not the installed program"

# The window groups with its launcher entry and shows the theme's icon in its sizes, not the
# bundle's single picture.
wm_class="$(xprop -id "$panel" WM_CLASS | sed 's/.*, "\(.*\)"$/\1/')"
[ "$wm_class" = "$(sed -n 's/^StartupWMClass=//p' "$launcher")" ] || fail "window class $wm_class"
xprop -id "$panel" _NET_WM_ICON | grep -F 'Icon (16 x 16)' >/dev/null || fail "the window lacks the theme's icon"

# The autostart entry starts the installed executable.
choose_login_item
wait_for "the autostart entry" test -f "$XDG_CONFIG_HOME/autostart/tastova.desktop"
grep -qxF "Exec=\"$root/usr/lib/tastova/Tastova.app/Contents/MacOS/Tastova\"" \
  "$XDG_CONFIG_HOME/autostart/tastova.desktop" || fail "the autostart entry starts another program"

# With the package installed, a download of the program offers no move: the moved copy, which
# the package manager never updates, would take the package's place in the desktop's menu.
kill "$tastova_pid"
wait "$tastova_pid" 2>/dev/null || true
wait_for "the installed program's palette to go" panel_hidden
mkdir -p "$HOME/Downloads"
cp -a "$TASTOVA_BUNDLE" "$HOME/Downloads/Tastova.app"
tastova="$HOME/Downloads/Tastova.app/Contents/MacOS/Tastova"
start_tastova
tastova_window DIALOG >/dev/null && fail "the download offered to move beside the package"
[ ! -e "$XDG_DATA_HOME/applications/$(basename "$launcher")" ] || fail "a launcher entry shadows the package's"
echo "package: passed"
