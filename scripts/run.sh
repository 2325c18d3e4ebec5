#!/usr/bin/env bash
# Sets up this machine, builds Tastova and starts it on the user's display.
# Without a display it runs scripts/demo.sh in a private X session instead.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target tastova

if [ -z "${DISPLAY:-}" ]; then
  exec bash scripts/demo.sh
fi
exec build/default/Tastova.app/Contents/MacOS/Tastova "$@"
