#!/usr/bin/env bash
# Page benchmark: query latency of the palette's search over the whole character index, in
# Debian's Chromium (the page tests' modules must be installed: scripts/setup-page.sh), or
# with --webkit in WebKitGTK, the palette's own engine, in a private X session.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BENCH_BUILD_DIR:-$root/build/default}"
cmake --build "$build" --target tastova_web >/dev/null
export PAGE_DIR="$build/Tastova.app/Contents/Resources/web"
if [ "${1:-}" = --webkit ]; then
  exec bash "$root/scripts/xsession.sh" /usr/bin/python3 "$root/bench/page-webkit.py"
fi
exec node "$root/bench/page-search.mjs"
