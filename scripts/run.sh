#!/usr/bin/env bash
# Sets up this machine once, builds Tastova and starts it on the user's display.
# Without a display it runs scripts/demo.sh in a private X session instead.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

# The set-up runs again only when what it installs has changed.
stamp="build/setup.stamp"
wanted="$(cat scripts/setup*.sh scripts/packages/*.txt tests/page/package-lock.json | sha256sum)"
if [ "$(cat "$stamp" 2>/dev/null)" != "$wanted" ]; then
  bash scripts/setup.sh
  mkdir -p build
  echo "$wanted" >"$stamp"
fi
[ -f build/default/build.ninja ] || cmake --preset default >/dev/null
cmake --build --preset default --target tastova >/dev/null

if [ -z "${DISPLAY:-}" ]; then
  exec bash scripts/demo.sh
fi
exec build/default/Tastova.app/Contents/MacOS/Tastova "$@"
