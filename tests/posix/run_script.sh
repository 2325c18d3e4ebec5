#!/usr/bin/env bash
# scripts/run.sh sets the machine up on the first start only, and again once a package list
# changes; later starts go straight to the build and the application.
set -euo pipefail
source_root="$1"
project="$(mktemp -d)"
trap 'rm -rf "$project"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A project with the real run.sh and stand-ins that note what ran.
mkdir -p "$project/scripts/packages" "$project/tests/page" "$project/bin" \
  "$project/build/default/Tastova.app/Contents/MacOS"
cp "$source_root/scripts/run.sh" "$project/scripts/"
cp "$source_root"/scripts/packages/*.txt "$project/scripts/packages/"
cp "$source_root/tests/page/package-lock.json" "$project/tests/page/"
log="$project/ran"
echo "echo setup >>'$log'" >"$project/scripts/setup.sh"
printf '#!/bin/sh\necho "cmake $*" >>"%s"\n' "$log" >"$project/bin/cmake"
printf '#!/bin/sh\necho "tastova $*" >>"%s"\n' "$log" >"$project/build/default/Tastova.app/Contents/MacOS/Tastova"
chmod +x "$project/bin/cmake" "$project/build/default/Tastova.app/Contents/MacOS/Tastova"
start() { PATH="$project/bin:$PATH" DISPLAY=:99 bash "$project/scripts/run.sh" --type x; }
setups() { grep -c '^setup$' "$log" || true; }

start
[ "$(setups)" = 1 ] || fail "the first start ran the set-up $(setups) times"
grep -qx "tastova --type x" "$log" || fail "the first start did not start the application"
start
[ "$(setups)" = 1 ] || fail "a second start ran the set-up again"
[ "$(grep -c '^tastova --type x$' "$log")" = 2 ] || fail "the second start did not start the application"
echo "# one more package" >>"$project/scripts/packages/desktop.txt"
start
[ "$(setups)" = 2 ] || fail "a changed package list did not run the set-up"
echo "run_script: passed"
