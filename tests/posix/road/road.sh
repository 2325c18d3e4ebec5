#!/bin/sh
# Usage (inside isolated.sh): road.sh SCENARIO APP REQUIREMENT HOST SUPPORT
# The disk-image update road for real: a feed on loopback offers 2.0, the installed 1.0 (a bundle
# around APP) downloads the "disk image", and stand-in tools at the absolute tool paths (in an
# overlay of /usr/bin seen only in this mount namespace) attach, copy, detach and verify it;
# the replacement script then swaps the bundle and relaunches. SCENARIO: success, stale-backup,
# failed-copy, bad-signature, no-app, no-bundle (APP run from a folder of programs).
set -eu
scenario="$1" app="$2" requirement="$3" host="$4" support="$5"
here="$(cd "$(dirname "$0")" && pwd)"
T=/tmp/road
mkdir -p "$T/overlay/upper" "$T/overlay/work" "$T/root/files" "$T/config"
export TASTOVA_TOOL_LOG="$T/tools.log" TASTOVA_APP_PID_FILE="$T/app.pid"
export XDG_CONFIG_HOME="$T/config" TASTOVA_TEST_CA="$T/cert.pem"
# A shared TMPDIR gets a private folder of ours inside it, as /tmp does without one.
if [ "$scenario" = success ]; then export TMPDIR=/tmp; else unset TMPDIR; fi
work="/tmp/tastova-$(id -u)/tastova-update"
bundle="$T/Applications/Tastova.app"

fail() { echo "FAIL: $*"; echo "--- tools"; cat "$TASTOVA_TOOL_LOG" 2>/dev/null; echo "--- app"; cat "$T/app.log" 2>/dev/null; exit 1; }
. "$here/feed.sh"

cp "$here"/tools/* "$T/overlay/upper/"
mount -t overlay overlay -o "lowerdir=/usr/bin,upperdir=$T/overlay/upper,workdir=$T/overlay/work" /usr/bin

# A bundle of VERSION at PATH, signed with SIGNATURE.
make_bundle() {
  mkdir -p "$1/Contents/MacOS"
  cp "$app" "$1/Contents/MacOS/Tastova"
  printf '<plist><dict><key>CFBundleShortVersionString</key><string>%s</string></dict></plist>\n' "$2" > "$1/Contents/Info.plist"
  echo "$2" > "$1/Contents/version"
  printf '%s' "$3" > "$1/Contents/signature"
}
make_bundle "$bundle" 1.0 "$requirement"
mkdir -p "$T/new"
case "$scenario" in
  bad-signature) make_bundle "$T/new/Tastova.app" 2.0 "anchor apple" ;;
  no-app) make_bundle "$T/new/Other.app" 2.0 "$requirement" ;;
  *) make_bundle "$T/new/Tastova.app" 2.0 "$requirement" ;;
esac
tar -cf "$T/root/files/Tastova-2.0.dmg" -C "$T/new" .
if [ "$scenario" = stale-backup ]; then make_bundle "$bundle.alt" stale "$requirement"; fi
if [ "$scenario" = failed-copy ]; then export TASTOVA_FAIL_INSTALL_COPY=1; fi

serve_feed "{\"name\": \"Tastova-2.0.dmg\", \"browser_download_url\": \"https://$host/redirect/2/files/Tastova-2.0.dmg\"}"

status=0
if [ "$scenario" = no-bundle ]; then
  mkdir -p "$T/bin"
  cp "$app" "$T/bin/tastova"
  echo other > "$T/bin/other"
  "$T/bin/tastova" --update-sofort > "$T/app.log" 2>&1 || status=$?
else
  "$bundle/Contents/MacOS/Tastova" --update-sofort > "$T/app.log" 2>&1 || status=$?
fi
detaches() { grep -c '^hdiutil detach' "$TASTOVA_TOOL_LOG"; }

case "$scenario" in
  success | stale-backup | failed-copy)
    [ "$status" -eq 0 ] || fail "the application did not end normally ($status)"
    expect_line "$T/app.log" "title ə↓"
    expect_line "$T/app.log" "terminated"
    # The script goes on after the application: it relaunches, then removes the work folder.
    wait_for "grep -q '^open ' $TASTOVA_TOOL_LOG && [ ! -e $work ]"
    expect_line "$TASTOVA_TOOL_LOG" "application ended"
    [ "$(detaches)" -eq 1 ] || fail "detached $(detaches) times"
    expect_line "$TASTOVA_TOOL_LOG" "codesign --verify --deep --strict -R=$requirement $work/Tastova.app"
    [ ! -e "$bundle.alt" ] || fail "the backup is left"
    if [ "$scenario" = failed-copy ]; then version=1.0; else version=2.0; fi
    expect_line "$TASTOVA_TOOL_LOG" "backup 1.0"
    expect_line "$TASTOVA_TOOL_LOG" "open $bundle $version"
    [ "$(cat "$bundle/Contents/version")" = "$version" ] || fail "installed: $(cat "$bundle/Contents/version")"
    [ ! -e "$bundle/partial" ] || fail "the failed copy is left" ;;
  bad-signature | no-app)
    [ "$status" -ne 0 ] || fail "the application ended"
    expect_line "$T/app.log" "title ə"
    if [ "$scenario" = no-app ]; then
      expect_line "$T/app.log" "alert Update nicht installiert: Die App ließ sich nicht aus der DMG kopieren."
      expect_line "$T/app.log" "open $work/Tastova-2.0.dmg"
    else
      expect_line "$T/app.log" "alert Update nicht installiert: Die Signatur des Updates stimmt nicht. Update abgebrochen."
      ! grep -q "^open " "$T/app.log" || fail "the image was opened"
      [ -e "$work/Tastova.app" ] || fail "the rejected copy is gone"
    fi
    [ "$(detaches)" -eq 1 ] || fail "detached $(detaches) times"
    [ -e "$work/Tastova-2.0.dmg" ] || fail "the image is gone"
    [ "$(cat "$bundle/Contents/version")" = 1.0 ] || fail "the bundle was changed" ;;
  no-bundle)
    [ "$status" -ne 0 ] || fail "the application ended"
    expect_line "$T/app.log" "alert Update nicht installiert: Tastova läuft nicht aus einem App-Bundle und lässt sich nicht ersetzen. Bitte die neue Version aus der DMG nach „Programme“ ziehen."
    expect_line "$T/app.log" "open $work/Tastova-2.0.dmg"
    [ -e "$work/Tastova-2.0.dmg" ] || fail "the image is gone"
    ! grep -q "^application ended" "$TASTOVA_TOOL_LOG" || fail "a replacement script ran"
    [ "$(cat "$T/bin/other")" = other ] && [ -x "$T/bin/tastova" ] || fail "the program folder was changed" ;;
  *) fail "unknown scenario $scenario" ;;
esac
echo "PASS $scenario"
