# A session run from a checkout inside folders only their owner may enter (mode 700, as mktemp -d
# makes them, and home folders) reaches the command's scripts, its working folder and the bundle
# in place; the rest of those folders stays closed to the session user, and they are as they were
# once the session has ended.
set -euo pipefail
wlsession="$(readlink -f "$(dirname "$0")/../../scripts/wlsession.sh")"

fail() { echo "FAIL: $*" >&2; exit 1; }
# Only root hands the session to another user.
[ "$(id -u)" -eq 0 ] || { echo "wayland session access: not root, the session runs as the caller"; exit 77; }

closed="$(mktemp -d)"
trap 'rm -rf "$closed"' EXIT
home="$closed/home" checkout="$closed/home/checkout"
mkdir -m 700 "$home"
mkdir -p "$checkout/tests" "$checkout/Tastova.app/Contents/MacOS"
chmod -R a+rX "$checkout"
echo "a note" >"$home/notes"
printf '#!/bin/sh\necho "the bundle ran"\n' >"$checkout/Tastova.app/Contents/MacOS/Tastova"
echo 'echo "a script beside it read"' >"$checkout/tests/beside.sh"
cat >"$checkout/tests/probe.sh" <<'EOF'
source "$(dirname "$0")/beside.sh"
echo "as $(id -un) in $(pwd) with $TASTOVA_BUNDLE"
"$TASTOVA_BUNDLE/Contents/MacOS/Tastova"
cat "$(dirname "$0")/../../notes" 2>/dev/null || echo "the notes beside the checkout closed"
EOF
chmod a+rx "$checkout/Tastova.app/Contents/MacOS/Tastova" "$checkout"/tests/*.sh

seen="$(cd "$checkout/tests" && TASTOVA_BUNDLE="$checkout/Tastova.app" \
  bash "$wlsession" --sway --without-xwayland bash "$checkout/tests/probe.sh" 2>&1)" ||
  fail "the session failed: $seen"
expected="a script beside it read
as tastova-wayland in $checkout/tests with $checkout/Tastova.app
the bundle ran
the notes beside the checkout closed"
[ "$seen" = "$expected" ] || fail "the session saw:
$seen"

[ "$(stat -c %a "$closed" "$home")" = "700
700" ] || fail "the folders' modes changed"
[ "$(cat "$home/notes")" = "a note" ] && [ -x "$checkout/Tastova.app/Contents/MacOS/Tastova" ] ||
  fail "the folders lost their contents"
echo "wayland session access: passed"
