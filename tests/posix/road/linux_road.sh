#!/bin/sh
# Usage (inside isolated.sh): linux_road.sh SCENARIO APP HOST SUPPORT SOURCE
# The Linux update road for real: the installed 1.0 (a bundle around APP) finds 2.0 in a feed on
# loopback, downloads the archive and its signature that SOURCE/scripts/release.sh made with a
# key made for this run, verifies, unpacks, and the replacement script swaps the bundle and
# starts the new one, which finds itself up to date. In every failure the installed bundle stays
# exactly as it was. SCENARIO: success, bad-signature, other-key, no-signature, truncated,
# parent-steps, absolute, link-outside, no-app, other-identifier, other-version, failed-copy
# (the copy runs out of space halfway), failed-swap (the new copy cannot be renamed into place
# once the old one is moved aside), unwritable (a read-only folder), interrupted (download).
set -eu
scenario="$1" app="$2" host="$3" support="$4" source="$5"
T=/tmp/road
unset TMPDIR
mkdir -p "$T/root/files" "$T/config" "$T/keys" "$T/new" "$T/Applications"
export XDG_CONFIG_HOME="$T/config" TASTOVA_TEST_CA="$T/cert.pem"
# The fastest compression: the archives only need to be real, not small.
export XZ_OPT=-0
work="/tmp/tastova-$(id -u)/tastova-update"
apps="$T/Applications"
bundle="$apps/Tastova.app"
files="$T/root/files"

fail() { echo "FAIL: $*"; echo "--- app"; cat "$T/app.log" 2>/dev/null; ls -la "$apps" "$work" 2>/dev/null; exit 1; }
. "$(dirname "$0")/feed.sh"
state() { tar -cf - -C "$apps" Tastova.app | sha256sum; }

for name in ours other; do
  minisign -G -W -p "$T/keys/$name.pub" -s "$T/keys/$name.key" > /dev/null
done
TASTOVA_UPDATE_KEY="$(sed -n 2p "$T/keys/ours.pub")"
export TASTOVA_UPDATE_KEY

# A bundle at PATH of VERSION, with IDENTIFIER.
make_bundle() {
  mkdir -p "$1/Contents/MacOS"
  cp "$app" "$1/Contents/MacOS/Tastova"
  printf '<plist version="1.0">\n<dict>\n  <key>CFBundleIdentifier</key>\n  <string>%s</string>\n  <key>CFBundleShortVersionString</key>\n  <string>%s</string>\n</dict>\n</plist>\n' \
    "${3:-org.tastova.Tastova}" "$2" > "$1/Contents/Info.plist"
}
release() { bash "$source/scripts/release.sh" "$T/keys/$1.key" "$T/keys/$1.pub" "$files" "$2" > /dev/null; }
# Signs an archive made by hand, as release.sh signs its own.
sign() { minisign -S -s "$T/keys/ours.key" -m "$1" -x "$1.minisig" > /dev/null; }
archive="$files/Tastova-2.0-linux-$(uname -m).tar.xz"

case "$scenario" in
  failed-copy)
    # Room for the installed bundle and half of the new one.
    make_bundle "$T/new/Tastova.app" 2.0
    head -c 33554432 /dev/zero > "$T/new/Tastova.app/Contents/padding"
    mount -t tmpfs -o "size=$(( $(du -sk "$app" | cut -f1) + 16384 ))k" tmpfs "$apps" ;;
  other-identifier) make_bundle "$T/new/Tastova.app" 2.0 org.example.Other ;;
  other-version) make_bundle "$T/new/Tastova.app" 1.9 ;;
  *) make_bundle "$T/new/Tastova.app" 2.0 ;;
esac
make_bundle "$bundle" 1.0
case "$scenario" in
  other-key) release other "$T/new/Tastova.app" ;;
  other-version) release ours "$T/new/Tastova.app"; archive="$files/Tastova-1.9-linux-$(uname -m).tar.xz" ;;
  no-app)
    mv "$T/new/Tastova.app" "$T/new/Other.app"
    tar -cJf "$archive" -C "$T/new" Other.app && sign "$archive" ;;
  parent-steps)
    echo planted > "$T/escaped"
    (cd "$T/new" && tar -P -cJf "$archive" Tastova.app ../escaped) && sign "$archive"
    rm "$T/escaped" ;;
  absolute)
    echo planted > "$T/absolute"
    tar -P -cJf "$archive" -C "$T/new" Tastova.app "$T/absolute" && sign "$archive"
    echo original > "$T/absolute" ;;
  link-outside)
    mkdir -p "$T/outside"
    ln -s "$T/outside" "$T/new/Tastova.app/Contents/out"
    echo planted > "$T/planted"
    tar -cf "$T/hostile.tar" -C "$T/new" Tastova.app
    tar -rf "$T/hostile.tar" -C "$T" --transform 's|^planted$|Tastova.app/Contents/out/planted|' planted
    xz -0 -c "$T/hostile.tar" > "$archive" && sign "$archive" ;;
  *) release ours "$T/new/Tastova.app" ;;
esac
case "$scenario" in
  bad-signature)
    echo other > "$T/other" && sign "$T/other" && cp "$T/other.minisig" "$archive.minisig" ;;
  no-signature) rm "$archive.minisig" ;;
  truncated) truncate -s "$(( $(stat -c %s "$archive") / 2 ))" "$archive" ;;
  unwritable) mount --bind "$apps" "$apps" && mount -o remount,bind,ro "$apps" ;;
  failed-swap)
    # A mount point cannot be renamed: the new copy lands inside it, and its rename fails.
    mkdir -p "$T/held" "$bundle.new"
    mount --bind "$T/held" "$bundle.new" ;;
esac
before="$(state)"

# The feed: the archive (through redirects, or cut short) and whatever signature lies beside it.
if [ "$scenario" = interrupted ]; then route=cut; else route=redirect/2; fi
assets="{\"name\": \"$(basename "$archive")\", \"browser_download_url\": \"https://$host/$route/files/$(basename "$archive")\"}"
if [ -e "$archive.minisig" ]; then
  assets="$assets, {\"name\": \"$(basename "$archive").minisig\", \"browser_download_url\": \"https://$host/files/$(basename "$archive").minisig\"}"
fi
serve_feed "$assets"

status=0
"$bundle/Contents/MacOS/Tastova" --update-sofort > "$T/app.log" 2>&1 || status=$?
failure() {
  [ "$status" -ne 0 ] || fail "the application ended"
  expect_line "$T/app.log" "alert Update nicht installiert: $1"
  expect_line "$T/app.log" "title ə"
}
unchanged() {
  [ "$(state)" = "$before" ] || fail "the installed bundle was changed"
  [ ! -e "$T/outside/planted" ] && [ ! -e "$T/escaped" ] && [ ! -e "$work/escaped" ] || fail "a file escaped"
  [ "$(cat "$T/absolute" 2>/dev/null || echo original)" = original ] || fail "an absolute path was written"
}
case "$scenario" in
  success | failed-copy)
    [ "$status" -eq 0 ] || fail "the application did not end normally ($status)"
    expect_line "$T/app.log" "title ə↓"
    expect_line "$T/app.log" "terminated"
    # The script starts whichever bundle is in place; that one checks the feed and stops.
    wait_for "grep -q '^stopped' $T/app.log"
    [ ! -e "$bundle.alt" ] && [ ! -e "$bundle.new" ] || fail "the backup or the new copy is left"
    if [ "$scenario" = success ]; then
      expect_line "$T/app.log" "alert Tastova ist aktuell: Version 2.0 ist die neueste."
      grep -qxF '  <string>2.0</string>' "$bundle/Contents/Info.plist" || fail "2.0 is not installed"
      wait_for "[ ! -e $work ]"
    else
      expect_line "$T/app.log" "alert Tastova 2.0 ist da: Installiert ist Version 1.0."
      unchanged
    fi ;;
  failed-swap)
    [ "$status" -eq 0 ] || fail "the application did not end normally ($status)"
    expect_line "$T/app.log" "terminated"
    # The old bundle is back in place, and it is what starts again.
    wait_for "grep -q '^stopped' $T/app.log"
    expect_line "$T/app.log" "alert Tastova 2.0 ist da: Installiert ist Version 1.0."
    [ ! -e "$bundle.alt" ] || fail "the old bundle stayed aside"
    unchanged ;;
  bad-signature | other-key | no-signature | truncated)
    failure "Die Signatur des Updates stimmt nicht. Update abgebrochen."
    ! grep -q "^open " "$T/app.log" || fail "the archive was opened"
    [ ! -e "$work/unpacked" ] || fail "an unverified archive was unpacked"
    unchanged ;;
  parent-steps | absolute | link-outside)
    failure "Das Update-Archiv ließ sich nicht entpacken."
    unchanged ;;
  no-app | other-identifier | other-version)
    # The archive is no installation by hand: nothing is opened for one.
    failure "Das Update-Archiv enthält keine passende App."
    ! grep -q "^open " "$T/app.log" || fail "the archive was opened"
    unchanged ;;
  unwritable)
    [ "$status" -ne 0 ] || fail "the application ended"
    expect_line "$T/app.log" "alert Tastova 2.0 ist da: Diese Installation wird über die Paketverwaltung des Systems aktualisiert."
    ! grep -q '/files/' "$T/root/requests.log" || fail "an update was downloaded"
    unchanged ;;
  interrupted)
    [ "$status" -ne 0 ] || fail "the application ended"
    grep -q '^alert Update nicht installiert: ' "$T/app.log" || fail "no failure dialog"
    unchanged ;;
  *) fail "unknown scenario $scenario" ;;
esac
echo "PASS $scenario"
